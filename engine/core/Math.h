/*
 * Does plain float arithmetic on small values, without allocating. Matrix2D.TRS builds a transform
 * from position, rotation and scale, products chain transforms together, and Inverse leads back
 * from the result to the start. Equality is exact in each component, so two values that differ
 * only by rounding are unequal. The Lerp functions do not limit t; a caller that wants it kept
 * from 0 to 1 applies Clamp01 first.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Small value types shared by every layer: vectors, colours, rectangles and
// the 2D affine matrix of the transform hierarchy. World space is y-up.
namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A t outside 0 to 1 extrapolates: from x 0 to x 10, a t of 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0)
        : x(xValue), y(yValue), z(zValue) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected, with z at 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// Four channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from here to White is 0.5 in all four
    // channels, a grey.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // The left and bottom edges belong to the rectangle, the right and top do not, so a point
        // on the shared edge of two neighbours is in only one. With no width or height it contains
        // nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // The smallest rectangle holding both.
    static constexpr Rect Union(const Rect& a, const Rect& b) {
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        // {0, 0, 2, 2} and {5, 1, 1, 4} give {0, 0, 6, 5}. An empty rectangle still counts through
        // its position, so a default one pulls the result out to the origin.
        return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
    }
};

// A 2D affine transform: [a c tx; b d ty; 0 0 1]. Only rotation about z
// turns a picture; the x and y Euler angles are kept but do not project.
struct Matrix2D {
    // (a, b) is where the unit x vector lands and (c, d) the unit y vector. The defaults make the
    // identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr bool operator==(const Matrix2D&) const = default;

    static Matrix2D TRS(Vector2 t, float rotationDeg, Vector2 s) {
        float r = rotationDeg * kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then moves. With t (5, 0), 90 degrees and s (2, 1), the
        // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), up to rounding.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Matrix2D operator*(const Matrix2D& o) const {
        // The right-hand matrix acts first, so a parent's matrix stands on the left of its
        // child's.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 MultiplyPoint(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 MultiplyVector(Vector2 p) const {
        // Leaves out tx and ty, as suits a direction or an offset.
        return {a * p.x + c * p.y, b * p.x + d * p.y};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    Matrix2D Inverse() const {
        float det = Determinant();
        // A scale of 0 on an axis flattens the plane and cannot be undone; the answer is then the
        // identity.
        if (det == 0)
            return {};
        float id = 1.0f / det;
        Matrix2D m{d * id, -b * id, -c * id, a * id, 0, 0};
        // The translation is the old one sent through the inverted 2x2 part and negated. For a 2,
        // d 4, tx 6, ty 8 the inverse has a 0.5, d 0.25, tx -3, ty -2, which takes (8, 12) back to
        // (1, 1).
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace engine
