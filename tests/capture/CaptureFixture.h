#pragma once

#include "../studio/StudioPanelsFixture.h"
#include "capture/CaptureCanvas.h"
#include "capture/CaptureMgr.h"
#include "capture/PictureWorker.h"
#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "platform/gallery/FakeGallery.h"
#include "platform/permission/FakeRuntimePermissions.h"
#include "platform/share/FakeShareSheet.h"
#include "ui/NoticePopupCanvas.h"
#include "ui/ToastCanvas.h"

// The real studio with its camera, on fakes of the gallery, the share sheet
// and (where a test puts them in) the phone's permissions. Pictures are
// encoded on the calling thread, so a saved picture is in the gallery in a
// known frame.
class CaptureTest : public StudioPanelsTest {
protected:
    void SetUp() override {
        StudioPanelsTest::SetUp();
        PictureWorker::SetInline(true);
        auto g = std::make_unique<platform::FakeGallery>();
        gallery = g.get();
        platform::Gallery::SetInstance(std::move(g));
        auto s = std::make_unique<platform::FakeShareSheet>();
        share = s.get();
        platform::ShareSheet::SetInstance(std::move(s));
        platform::RuntimePermissions::SetInstance(
            std::make_unique<platform::DesktopRuntimePermissions>());
    }
    void TearDown() override {
        StudioPanelsTest::TearDown();
        CaptureMgr::ResetStatics();
        PictureWorker::SetInline(false);
        platform::Gallery::SetInstance(nullptr);
        platform::ShareSheet::SetInstance(nullptr);
        platform::RuntimePermissions::SetInstance(nullptr);
        engine::Application::SetFocused(true);
    }
    // A phone whose player answers the permission dialog with `answer`
    // (none: the dialog stays up).
    platform::FakeRuntimePermissions& Phone(std::optional<bool> answer) {
        auto p = std::make_unique<platform::FakeRuntimePermissions>();
        p->answer = answer;
        phone = p.get();
        platform::RuntimePermissions::SetInstance(std::move(p));
        return *phone;
    }

    CaptureMgr& camera() { return *CaptureMgr::Instance(); }
    CaptureCanvas& captureScreen() { return *camera().captureCanvas; }
    static engine::GameObject* Control(const std::string& name) {
        return engine::FindObject("CaptureCanvas/Controls/" + name);
    }
    void OpenCamera() {
        Tap("StudioCanvas/TopRow/CameraBtn");
        engine::FrameLoop::StepFrames(2);
    }
    // Taps a capture control and runs until the picture is stored.
    void TakePicture(const std::string& button = "CaptureBtn") {
        Tap(Control(button));
        for (int i = 0; i < 30 && (captureScreen().IsTaking() || camera().onCapture); ++i)
            Frame();
        EXPECT_FALSE(captureScreen().IsTaking());
        EXPECT_FALSE(camera().onCapture);
    }
    std::string NoticeText() {
        auto* notice = dynamic_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice));
        return notice && notice->IsShown() && notice->infoText ? notice->infoText->text() : "";
    }
    std::string ToastText() {
        auto* toast = dynamic_cast<ToastCanvas*>(PopUp(PopUpType::toast));
        return toast && toast->IsShown() && toast->toast_text ? toast->toast_text->text() : "";
    }

    platform::FakeGallery* gallery = nullptr;
    platform::FakeShareSheet* share = nullptr;
    platform::FakeRuntimePermissions* phone = nullptr;
};
