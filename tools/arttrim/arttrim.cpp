// arttrim: crops a rasterised picture to its opaque pixels and writes the
// sidecar that tells the renderer where the crop sat on the original canvas.
//
//   arttrim <raw.png> <out.png> <out.meta.json> [--art <name.art.json>]
//
// The optional art table beside the SVG may hold
//   "pivot": [x, y]      pivot in canvas pixels (top-left origin, y down)
//   "pivot": "trim"      pivot at the centre of the trimmed picture
//   "border": [l, t, r, b]  9-slice borders in pixels of the trimmed picture
//   "trim": false        keep the whole canvas (rect = full canvas)
// Without a table the pivot is the canvas centre, which is what every doll
// layer on the shared rig needs to line up.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes the picture as 8-bit RGBA without row filters: flat-coloured art
// compresses as well or better that way, and the game decodes it several
// times faster (undoing the adaptive filters is most of a PNG's decode).
bool WritePng(SDL_Surface* rgba, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w),
                     static_cast<png_uint_32>(rgba->h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) +
                                   static_cast<size_t>(y) * rgba->pitch);
        SDL_UnlockSurface(rgba);
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::fclose(out) == 0 && ok;
}

struct ArtTable {
    std::optional<std::array<double, 2>> pivot;
    bool pivotAtTrimCentre = false;
    std::array<int, 4> border{0, 0, 0, 0};
    bool trim = true;
};

// Reads the numbers of the JSON array that follows "name": in text.
// The art tables are written by our own generator, so a small scanner is
// enough; anything it cannot read is reported and ends the tool.
std::vector<double> ReadNumberArray(const std::string& text, size_t from) {
    std::vector<double> values;
    size_t open = text.find('[', from);
    size_t close = text.find(']', from);
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return values;
    }
    std::string body = text.substr(open + 1, close - open - 1);
    for (char& c : body) {
        if (c == ',')
            c = ' ';
    }
    std::istringstream in(body);
    double v = 0.0;
    while (in >> v)
        values.push_back(v);
    return values;
}

// Position just after `"name"` and the following colon, or npos.
size_t FindMember(const std::string& text, const std::string& name) {
    size_t at = text.find("\"" + name + "\"");
    if (at == std::string::npos)
        return std::string::npos;
    size_t colon = text.find(':', at);
    return colon == std::string::npos ? colon : colon + 1;
}

bool ReadArtTable(const std::string& path, ArtTable& table) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "[arttrim] cannot read art table %s\n", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();

    if (size_t at = FindMember(text, "pivot"); at != std::string::npos) {
        size_t first = text.find_first_not_of(" \t\r\n", at);
        if (first != std::string::npos && text[first] == '"') {
            table.pivotAtTrimCentre = text.compare(first, 6, "\"trim\"") == 0;
            if (!table.pivotAtTrimCentre) {
                std::fprintf(stderr, "[arttrim] %s: unknown pivot word\n", path.c_str());
                return false;
            }
        } else {
            std::vector<double> v = ReadNumberArray(text, at);
            if (v.size() != 2) {
                std::fprintf(stderr, "[arttrim] %s: pivot needs two numbers\n", path.c_str());
                return false;
            }
            table.pivot = std::array<double, 2>{v[0], v[1]};
        }
    }
    if (size_t at = FindMember(text, "border"); at != std::string::npos) {
        std::vector<double> v = ReadNumberArray(text, at);
        if (v.size() != 4) {
            std::fprintf(stderr, "[arttrim] %s: border needs four numbers\n", path.c_str());
            return false;
        }
        for (size_t i = 0; i < 4; ++i)
            table.border[i] = static_cast<int>(v[i]);
    }
    if (size_t at = FindMember(text, "trim"); at != std::string::npos) {
        size_t first = text.find_first_not_of(" \t\r\n", at);
        table.trim = !(first != std::string::npos && text.compare(first, 5, "false") == 0);
    }
    return true;
}

std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(
            stderr,
            "usage: arttrim <raw.png> <out.png> <out.meta.json> [--art <table.art.json>]\n");
        return 2;
    }
    const std::string rawPath = argv[1];
    const std::string outPath = argv[2];
    const std::string metaPath = argv[3];
    ArtTable table;
    if (argc == 6) {
        if (std::string(argv[4]) != "--art") {
            std::fprintf(stderr, "[arttrim] unknown option %s\n", argv[4]);
            return 2;
        }
        if (!ReadArtTable(argv[5], table))
            return 1;
    }

    SDL_Surface* loaded = IMG_Load(rawPath.c_str());
    if (loaded == nullptr) {
        std::fprintf(stderr, "[arttrim] cannot load %s: %s\n", rawPath.c_str(), IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        std::fprintf(stderr, "[arttrim] cannot convert %s: %s\n", rawPath.c_str(), SDL_GetError());
        return 1;
    }

    const int width = rgba->w;
    const int height = rgba->h;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < height; ++y) {
        const Uint8* row = pixels + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 0) {
                if (x < minX)
                    minX = x;
                if (x > maxX)
                    maxX = x;
                if (y < minY)
                    minY = y;
                if (y > maxY)
                    maxY = y;
            }
        }
    }
    SDL_UnlockSurface(rgba);

    SDL_Rect rect{0, 0, width, height};
    if (table.trim) {
        if (maxX < 0) {
            // An empty picture stays loadable: one transparent pixel at the origin.
            rect = SDL_Rect{0, 0, 1, 1};
        } else {
            rect = SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
        }
    }

    SDL_Surface* cropped =
        SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (cropped == nullptr) {
        std::fprintf(stderr, "[arttrim] cannot make surface: %s\n", SDL_GetError());
        SDL_FreeSurface(rgba);
        return 1;
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_Rect source = rect;
    if (maxX < 0 && table.trim)
        source = SDL_Rect{0, 0, 1, 1};
    SDL_BlitSurface(rgba, &source, cropped, nullptr);
    if (maxX < 0 && table.trim)
        SDL_FillRect(cropped, nullptr, 0);
    SDL_FreeSurface(rgba);

    if (!WritePng(cropped, outPath)) {
        std::fprintf(stderr, "[arttrim] cannot write %s\n", outPath.c_str());
        SDL_FreeSurface(cropped);
        return 1;
    }
    SDL_FreeSurface(cropped);

    double pivotX = width / 2.0;
    double pivotY = height / 2.0;
    if (table.pivot) {
        pivotX = (*table.pivot)[0];
        pivotY = (*table.pivot)[1];
    } else if (table.pivotAtTrimCentre) {
        pivotX = rect.x + rect.w / 2.0;
        pivotY = rect.y + rect.h / 2.0;
    }
    for (int& b : table.border) {
        if (b < 0)
            b = 0;
    }
    if (table.border[0] + table.border[2] > rect.w || table.border[1] + table.border[3] > rect.h) {
        std::fprintf(stderr,
                     "[arttrim] %s: 9-slice borders larger than the trimmed picture (%dx%d)\n",
                     outPath.c_str(), rect.w, rect.h);
        return 1;
    }

    std::ofstream meta(metaPath, std::ios::trunc);
    meta << "{\"canvas\":[" << width << "," << height << "],\"rect\":[" << rect.x << "," << rect.y
         << "," << rect.w << "," << rect.h << "],\"pivot\":[" << FormatNumber(pivotX) << ","
         << FormatNumber(pivotY) << "],\"border\":[" << table.border[0] << "," << table.border[1]
         << "," << table.border[2] << "," << table.border[3] << "]}\n";
    if (!meta) {
        std::fprintf(stderr, "[arttrim] cannot write %s\n", metaPath.c_str());
        return 1;
    }
    return 0;
}
