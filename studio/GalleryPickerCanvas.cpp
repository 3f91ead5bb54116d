/*
 * Shows the gallery's pictures as a list of tappable cells and gives the chosen path, or an empty
 * one, to the callback passed to Open. Pictures and cells share one index: Open fills the cells,
 * LoadThumbnails brings their images one by one, and Pick turns a cell's index back into a path.
 * Pick and Cancel both end in Close, which clears the thumbnails and answers. `generation` changes
 * on each Open and Close, so a thumbnail routine from an earlier opening can tell that it is out
 * of date.
 */
#include "studio/GalleryPickerCanvas.h"

#include "audio/SoundManager.h"
#include "capture/PictureNotice.h"
#include "capture/PictureWorker.h"
#include "engine/core/GameObject.h"
#include "engine/render/PhotoFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <future>

using namespace engine;

namespace {
void Click() {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySFX("click");
}
// A picture that did not make a thumbnail: a grey tile (a tap on it tells why).
constexpr Color kBrokenTile{0.82f, 0.80f, 0.84f, 1};
} // namespace

void GalleryPickerCanvas::Awake() {
    // Awake may run again without adding a second listener, which would make one tap cancel twice.
    if (!bound && closeBtn) {
        bound = true;
        closeBtn->onClick.AddListener([this] { Cancel(); });
    }
}

void GalleryPickerCanvas::OnEnable() {
    blocking.Up(&gameObject(), [this] { Cancel(); });
}

void GalleryPickerCanvas::OnDisable() {
    blocking.Down();
}

bool GalleryPickerCanvas::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void GalleryPickerCanvas::Open(std::function<void(const std::string&)> onPicked) {
    if (IsOpen())
        Close({}); // a second pick replaces the first: the first hears "cancelled"
    // Stored only after the Close above, which takes whatever callback is in `answer` and calls
    // it.
    answer = std::move(onPicked);
    pictures = platform::Gallery::Instance().ListPictures(album, kMostPictures);
    // Must come before the thumbnails start, since LoadThumbnails gives up when the canvas is not
    // open.
    gameObject().SetActive(true);
    if (folderText)
        folderText->SetText(
            PictureNotice::ShortPath(platform::Gallery::Instance().Folder().string()));
    if (emptyText) {
        emptyText->gameObject().SetActive(pictures.empty());
        emptyText->SetText(PictureNotice::Text(
            "gallery_picker_empty",
            {PictureNotice::ShortPath(platform::Gallery::Instance().Folder().string())}));
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        if (GameObject* cell = Cell(i))
            cell->SetActive(true);
    // Cells are kept between openings. With 12 cells from an earlier list and 5 pictures now,
    // cells 5 to 11 are hidden.
    for (size_t i = pictures.size(); i < cells.size(); ++i)
        if (cells[i])
            cells[i]->SetActive(false);
    shown = 0;
    StartCoroutine(LoadThumbnails(++generation));
}

// Clones the template until the index exists, then blanks the cell's image for its next use. Gives
// null when the template or the list is not set, or when the cell itself is gone.
GameObject* GalleryPickerCanvas::Cell(size_t index) {
    while (cells.size() <= index) {
        if (!cellTemplate || !listTr)
            return nullptr;
        GameObject* cell = cellTemplate->Clone(&listTr->gameObject());
        cell->name = "Picture_" + std::to_string(cells.size());
        // Taken before the cell is added, so it equals the cell's own index. The listener is added
        // once, at cloning, and a reused cell keeps it.
        const size_t at = cells.size();
        if (auto* button = cell->GetComponent<Button>())
            button->onClick.AddListener([this, at] { Pick(at); });
        cells.emplace_back(cell);
    }
    GameObject* cell = cells[index].Get();
    if (cell)
        if (GameObject* thum = cell->Find("Thum"))
            if (auto* image = thum->GetComponent<Image>()) {
                // Removes the last opening's picture and makes the image fully transparent until
                // its new thumbnail arrives.
                image->SetSprite(std::shared_ptr<Sprite>());
                image->SetColor(Color(1, 1, 1, 0));
            }
    return cell;
}

// Loads one thumbnail at a time: the next job starts only when the one before it has been taken.
Routine GalleryPickerCanvas::LoadThumbnails(int run) {
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A copy, because `pictures` can be replaced by another Open while the worker still reads
        // the path.
        const std::filesystem::path file = pictures[i].path;
        std::future<engine::PhotoLoadResult> job = PictureWorker::Run<engine::PhotoLoadResult>(
            [file] { return engine::PhotoFile::Load(file, kThumbnailSide, kThumbnailSide); });
        co_await Until([&job] { return PictureWorker::Ready(job); });
        engine::PhotoLoadResult thumb =
            PictureWorker::Take(job, engine::PhotoLoadResult::OutOfMemory());
        // Must be checked after each wait and before the index is used again. If this is run 3,
        // Close makes `generation` 4 and the next Open makes it 5, so run 3 stops even though the
        // canvas is open again.
        if (run != generation || !IsOpen())
            co_return;
        GameObject* cell = i < cells.size() ? cells[i].Get() : nullptr;
        GameObject* thum = cell ? cell->Find("Thum") : nullptr;
        Image* image = thum ? thum->GetComponent<Image>() : nullptr;
        if (image == nullptr)
            continue;
        if (!thumb) {
            // The cell stays tappable but is not counted in `shown`. Picking it sends the path on
            // like any other.
            image->SetColor(kBrokenTile);
            continue;
        }
        auto texture = Texture::FromPixels(thumb.pixels, "Thumbnail");
        const float w = static_cast<float>(thumb.pixels.width());
        const float h = static_cast<float>(thumb.pixels.height());
        image->SetSprite(Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 100, {}, "Thumbnail"));
        image->SetColor(Color::White());
        ++shown;
    }
}

void GalleryPickerCanvas::Pick(size_t index) {
    // A cell's listener keeps its index for good, while the list may have become shorter since.
    if (index >= pictures.size())
        return;
    Click();
    // The string is a temporary copy that lasts through the call, so it stays valid even if the
    // callback opens the picker again and replaces `pictures`.
    Close(pictures[index].path.string());
}

void GalleryPickerCanvas::Cancel() {
    Click();
    Close({});
}

// The cells stay for reuse but let go of their sprites, so a closed picker does not hold on to the
// thumbnails.
void GalleryPickerCanvas::ReleaseThumbnails() {
    for (auto& cell : cells)
        if (cell)
            if (GameObject* thum = cell->Find("Thum"))
                if (auto* image = thum->GetComponent<Image>())
                    image->SetSprite(std::shared_ptr<Sprite>());
}

// The answer comes last, when the canvas is already inactive, so the callback may call Open again
// at once.
void GalleryPickerCanvas::Close(const std::string& path) {
    ++generation; // thumbnails still coming are dropped
    ReleaseThumbnails();
    gameObject().SetActive(false);
    if (auto done = std::move(answer)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. That
        // way a second Close cannot answer the same pick twice.
        answer = nullptr;
        done(path);
    }
}

void GalleryPickerCanvas::RemapReferences(const CloneMap& map) {
    listTr = map.Map(listTr);
    cellTemplate = map.Map(cellTemplate);
    folderText = map.Map(folderText);
    emptyText = map.Map(emptyText);
    closeBtn = map.Map(closeBtn);
    // The cells are dropped rather than mapped, so Cell clones new ones from the mapped template
    // when they are next needed.
    cells.clear();
}
