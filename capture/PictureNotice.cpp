/*
 * Turns the outcome of saving, sharing or opening a picture into a translated message. The failure
 * methods map a status to a text key and go through Tell, while Toast shortens its path first;
 * both fill the text with Text and hand it to the popup manager, or log it when no popup takes it.
 */
#include "capture/PictureNotice.h"

#include "engine/core/Log.h"
#include "engine/render/PhotoFile.h"
#include "platform/gallery/Gallery.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"

#include <cstdlib>

std::string PictureNotice::ShortPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return path;
    // The closing slash makes the match stop at a folder boundary: with HOME "/home/me",
    // "/home/me/a.png" becomes "~/a.png" but "/home/meg/a.png" stays whole.
    std::string prefix = home;
    if (prefix.back() != '/')
        prefix += '/';
    if (path.rfind(prefix, 0) == 0)
        return "~/" + path.substr(prefix.size());
    return path;
}

std::string PictureNotice::Text(std::string_view key, const std::vector<std::string>& args) {
    std::string text = LanguageManager::TranslateLanguage(key);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Each search resumes after the inserted text, so an argument that itself contains the
        // mark cannot make this loop endless.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

void PictureNotice::Tell(std::string_view key, const std::vector<std::string>& args) {
    const std::string text = Text(key, args);
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !popups->ShowUpPopup(PopUpType::notice, text, ResultCallback{}))
        engine::Log::Error("[PictureNotice.Tell] no popup to tell the player: {}", text);
}

void PictureNotice::Toast(std::string_view key, const std::string& arg) {
    const std::string text = Text(key, {ShortPath(arg)});
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !popups->ShowUpPopup(PopUpType::toast, text))
        engine::Log::Info("[PictureNotice.Toast] no toast to show: {}", text);
}

void PictureNotice::TellGalleryFailure(const platform::GallerySaveResult& result) {
    const std::string where = result.path.string();
    switch (result.status) {
    case platform::GalleryStatus::saved:
        return;
    case platform::GalleryStatus::folderMissing:
        Tell("popup_capture_folder_missing", {where});
        return;
    case platform::GalleryStatus::notWritable:
        Tell("popup_capture_not_writable", {where});
        return;
    case platform::GalleryStatus::diskFull:
        Tell("popup_capture_disk_full", {where});
        return;
    case platform::GalleryStatus::failed:
        Tell("popup_capture_failed");
        return;
    }
}

// The key is empty for `loaded`, so callers must rule that status out before showing a text, as
// TellPhotoFailure does.
const char* PictureNotice::PhotoFailureKey(engine::PhotoLoadStatus status) {
    switch (status) {
    case engine::PhotoLoadStatus::loaded:
        return "";
    case engine::PhotoLoadStatus::missing:
        return "popup_photo_missing";
    case engine::PhotoLoadStatus::unreadable:
        return "popup_photo_unreadable";
    case engine::PhotoLoadStatus::notAnImage:
        return "popup_photo_not_image";
    case engine::PhotoLoadStatus::tooLarge:
        return "popup_photo_too_large";
    case engine::PhotoLoadStatus::damaged:
        return "popup_photo_damaged";
    }
    // Reached only by a value outside the listed statuses, which is then told as a damaged photo.
    return "popup_photo_damaged";
}

void PictureNotice::TellPhotoFailure(engine::PhotoLoadStatus status, int width, int height) {
    if (status == engine::PhotoLoadStatus::loaded)
        return;
    // "{0}" is the width and "{1}" the height; a text without these marks simply leaves them out.
    Tell(PhotoFailureKey(status), {std::to_string(width), std::to_string(height)});
}
