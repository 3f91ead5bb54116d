#include "PopUpFixture.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/InputFieldPopupCanvas.h"
#include "ui/NoticePopupCanvas.h"
#include "ui/SceneLoadPopupCanvas.h"
#include "ui/UiFactory.h"
#include "ui/YesOrNoPopUpCanvas.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<Sprite> PlainSprite(int w, int h) {
    auto texture = Texture::FromPixels(PixelBuffer(w, h));
    return Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)});
}

enum class Answer { Yes, No, Close, Ok, Back };

// What one answer of the player gave back.
struct Heard {
    int calls = 0;
    CallbackResult result = CallbackResult::NONE;
    std::string text;
    bool shownWhenCalled = true;
};

} // namespace

// Every popup that asks something, answered every way it can be: taps on
// its buttons and the back key. Each request's callback is called exactly
// once, after the popup is hidden (the text input calls back first, then
// hides), and a request made while the popup was still open replaces the
// earlier one, whose callback is never called.
TEST_F(PopUpTest, EveryAnswerCallsBackOnceWithItsResult) {
    struct Case {
        const char* what;
        PopUpType type;
        Answer answer;
        bool askTwice;
        CallbackResult expected;
        const char* text; // the text-input popup's answer
        bool hiddenFirst;
    };
    const Case cases[] = {
        {"yes/no: yes", PopUpType::yes_or_no, Answer::Yes, false, CallbackResult::SUCCESS, "",
         true},
        {"yes/no: no", PopUpType::yes_or_no, Answer::No, false, CallbackResult::FAIL, "", true},
        {"yes/no: back", PopUpType::yes_or_no, Answer::Back, false, CallbackResult::FAIL, "", true},
        {"yes/no asked twice: yes", PopUpType::yes_or_no, Answer::Yes, true,
         CallbackResult::SUCCESS, "", true},
        {"notice: close", PopUpType::notice, Answer::Close, false, CallbackResult::SUCCESS, "",
         true},
        {"notice: back", PopUpType::notice, Answer::Back, false, CallbackResult::SUCCESS, "", true},
        {"notice asked twice: close", PopUpType::notice, Answer::Close, true,
         CallbackResult::SUCCESS, "", true},
        {"new menu: close", PopUpType::open_new_menu, Answer::Close, false, CallbackResult::SUCCESS,
         "", false},
        {"new menu: back", PopUpType::open_new_menu, Answer::Back, false, CallbackResult::SUCCESS,
         "", false},
        {"text input: ok", PopUpType::input_field, Answer::Ok, false, CallbackResult::SUCCESS,
         "Mimi", false},
        {"text input asked twice: ok", PopUpType::input_field, Answer::Ok, true,
         CallbackResult::SUCCESS, "Mimi", false},
        // the back key cancels: the caller gets the name it had
        {"text input: back", PopUpType::input_field, Answer::Back, false, CallbackResult::FAIL,
         "Mimi", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        Heard first, second;
        PopUpBaseCanvas* canvas = PopUp(c.type);
        auto listen = [&canvas](Heard& h) {
            return [&h, &canvas](CallbackResult r) {
                h.calls++;
                h.result = r;
                h.shownWhenCalled = canvas->IsShown();
            };
        };
        auto listenText = [&canvas](Heard& h) {
            return [&h, &canvas](CallbackResult r, const std::string& t) {
                h.calls++;
                h.result = r;
                h.text = t;
                h.shownWhenCalled = canvas->IsShown();
            };
        };
        for (int ask = 0; ask < (c.askTwice ? 2 : 1); ++ask) {
            Heard& h = ask == 0 ? first : second;
            switch (c.type) {
            case PopUpType::yes_or_no:
                mgr->ShowUpPopup(c.type, "Save this doll?", "An ad may play.", listen(h));
                break;
            case PopUpType::notice:
                mgr->ShowUpPopup(c.type, std::string("Sorry."), listen(h));
                break;
            case PopUpType::open_new_menu:
                mgr->ShowUpPopup(c.type, PlainSprite(64, 64), listen(h));
                break;
            default:
                mgr->ShowUpPopup(c.type, "Change Name", "Mimi", listenText(h));
                break;
            }
            FrameLoop::StepSeconds(0.1);
        }
        Heard& answered = c.askTwice ? second : first;
        ASSERT_TRUE(canvas->IsShown());
        FrameLoop::StepSeconds(0.3); // popped in

        switch (c.answer) {
        case Answer::Yes:
            TapObject(c.type, "ContentBg/YesBtn");
            break;
        case Answer::No:
            TapObject(c.type, "ContentBg/NoBtn");
            break;
        case Answer::Close:
            TapObject(c.type, "ContentBg/CloseBtn");
            break;
        case Answer::Ok:
            TapObject(c.type, "ContentBg/OkBtn");
            break;
        case Answer::Back:
            PressBack();
            break;
        }
        EXPECT_FALSE(canvas->IsShown());
        EXPECT_EQ(answered.calls, 1);
        EXPECT_EQ(answered.result, c.expected);
        EXPECT_EQ(answered.text, c.text);
        EXPECT_EQ(answered.shownWhenCalled, !c.hiddenFirst);
        if (c.askTwice) {
            EXPECT_EQ(first.calls, 0);
        }
        // one click sound for the answer
        if (c.answer != Answer::Back || c.type != PopUpType::input_field) {
            EXPECT_EQ(Clicks(), 1);
        }

        // nothing is called again: more taps, the back key, time
        PressBack();
        TapAt({310, 552});
        FrameLoop::StepSeconds(1);
        EXPECT_EQ(answered.calls, 1);
    }
}

// A popup swallows taps meant for what lies under it and takes the back
// key; once answered, the screen under it hears both again. Blocking
// popups take the back key and stay.
TEST_F(PopUpTest, APopUpBlocksWhatLiesUnderIt) {
    engine::Canvas* screen = UiFactory::MakeCanvas("Screen", 0);
    Button* under = UiFactory::MakeButton(&screen->gameObject(), "Under", "", {0, 0}, {1242, 2208});
    int underTaps = 0, underBacks = 0;
    under->onClick.AddListener([&] { underTaps++; });
    int backId = EventSystem::AddBackListener([&] {
        underBacks++;
        return true;
    });
    FrameLoop::StepFrames(1);

    TapAt({40, 40});
    PressBack();
    EXPECT_EQ(underTaps, 1);
    EXPECT_EQ(underBacks, 1);

    for (PopUpType type : {PopUpType::yes_or_no, PopUpType::block, PopUpType::scene_load}) {
        SCOPED_TRACE(PopUpTypeName(type));
        int answers = 0;
        if (type == PopUpType::yes_or_no)
            mgr->ShowUpPopup(type, "Quit the game?", [&](CallbackResult) { answers++; });
        else if (type == PopUpType::block)
            mgr->ShowUpPopup(type, "Loading the ad…");
        else
            mgr->ShowUpPopup(type, 30.0f, [&](CallbackResult) { answers++; });
        FrameLoop::StepSeconds(0.3);
        // a tap on the dimmed backdrop and on the panel reach nothing below
        TapAt({40, 40});
        TapAt({310, 552});
        EXPECT_EQ(underTaps, 1);
        PressBack();
        EXPECT_EQ(underBacks, 1);
        EXPECT_EQ(answers, type == PopUpType::yes_or_no ? 1 : 0);
        EXPECT_EQ(PopUp(type)->IsShown(), type != PopUpType::yes_or_no);
        mgr->ClosePopUp(type);
    }
    TapAt({40, 40});
    PressBack();
    EXPECT_EQ(underTaps, 2);
    EXPECT_EQ(underBacks, 2);
    EventSystem::RemoveBackListener(backId);
}

// The back key goes to the popup shown last.
TEST_F(PopUpTest, TheBackKeyAnswersThePopUpShownLast) {
    std::vector<std::string> heard;
    mgr->ShowUpPopup(PopUpType::yes_or_no, "Quit?", [&](CallbackResult) { heard.push_back("q"); });
    FrameLoop::StepFrames(2);
    mgr->ShowUpPopup(PopUpType::notice, std::string("News"),
                     [&](CallbackResult) { heard.push_back("n"); });
    FrameLoop::StepFrames(2);
    PressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"n"}));
    PressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"n", "q"}));
}

// A notice shown with text only forgets the callback of an earlier notice:
// closing it calls nothing, and the earlier callback never runs twice.
TEST_F(PopUpTest, ATextOnlyNoticeForgetsTheEarlierCallback) {
    int calls = 0;
    mgr->ShowUpPopup(PopUpType::notice, std::string("First"), [&](CallbackResult) { calls++; });
    FrameLoop::StepSeconds(0.3);
    TapObject(PopUpType::notice, "ContentBg/CloseBtn");
    EXPECT_EQ(calls, 1);

    // the same notice again, text only, closed by its button and by back
    for (bool back : {false, true}) {
        mgr->ShowUpPopup(PopUpType::notice, "Sorry, you can't play this game right now.");
        FrameLoop::StepSeconds(0.3);
        EXPECT_EQ(static_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice))->infoText->text(),
                  "Sorry, you can't play this game right now.");
        if (back)
            PressBack();
        else
            TapObject(PopUpType::notice, "ContentBg/CloseBtn");
        EXPECT_FALSE(PopUp(PopUpType::notice)->IsShown());
    }
    // a callback replaced by a text-only show before closing is not called either
    mgr->ShowUpPopup(PopUpType::notice, std::string("A"), [&](CallbackResult) { calls++; });
    mgr->ShowUpPopup(PopUpType::notice, "B");
    FrameLoop::StepSeconds(0.3);
    TapObject(PopUpType::notice, "ContentBg/CloseBtn");
    EXPECT_EQ(calls, 1);
}

// Forms a popup does not answer show nothing and never call back; kinds
// with no canvas give none and closing them does nothing.
TEST_F(PopUpTest, UnansweredFormsAndMissingKindsDoNothing) {
    int calls = 0;
    auto count = [&](CallbackResult) { calls++; };
    EXPECT_NE(mgr->ShowUpPopup(PopUpType::yes_or_no, "a single text"), nullptr);
    EXPECT_NE(mgr->ShowUpPopup(PopUpType::block, 2.0f, count), nullptr);
    EXPECT_NE(mgr->ShowUpPopup(PopUpType::toast, "t", "c", count), nullptr);
    mgr->ShowUpPopup(PopUpType::scene_load, "text",
                     [&](CallbackResult, const std::string&) { calls++; });
    for (PopUpType type :
         {PopUpType::yes_or_no, PopUpType::block, PopUpType::toast, PopUpType::scene_load})
        EXPECT_FALSE(PopUp(type)->IsShown()) << PopUpTypeName(type);

    EXPECT_EQ(mgr->GetPopUpBaseCanvas(PopUpType::watch_ad_for_item), nullptr);
    EXPECT_EQ(
        mgr->ShowUpPopup(PopUpType::watch_ad_for_item, PlainSprite(8, 8), Color::White(), count),
        nullptr);
    mgr->ClosePopUp(PopUpType::watch_ad_for_item);
    FrameLoop::StepSeconds(3);
    EXPECT_EQ(calls, 0);
}

// The yes/no panel pops in from zero one frame after the request; asking
// again while it pops in starts again from zero. A question alone takes
// the sub text's room.
TEST_F(PopUpTest, TheYesNoPanelPopsInAndRestartsWhenAskedAgain) {
    auto* yesNo = static_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no));
    auto scale = [&] { return yesNo->contentBgTr->transform().localScale().x; };
    mgr->ShowUpPopup(PopUpType::yes_or_no, "Delete this doll?", [](CallbackResult) {});
    EXPECT_EQ(scale(), 0);
    EXPECT_FALSE(yesNo->contentsText->gameObject().activeSelf());
    FrameLoop::StepSeconds(0.1);
    float midway = scale();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 1.0f);

    mgr->ShowUpPopup(PopUpType::yes_or_no, "Save this doll?", "An ad may play after saving.",
                     [](CallbackResult) {});
    EXPECT_EQ(scale(), 0);
    EXPECT_TRUE(yesNo->contentsText->gameObject().activeSelf());
    EXPECT_EQ(yesNo->titleText->text(), "Save this doll?");
    EXPECT_EQ(yesNo->contentsText->text(), "An ad may play after saving.");
    FrameLoop::StepSeconds(0.1);
    EXPECT_LT(scale(), 1.0f);
    FrameLoop::StepSeconds(0.2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

// The scene-load popup covers the screen for the time asked, then answers
// SUCCESS and hides. Its background fills the width on the first show and
// keeps that size afterwards.
TEST_F(PopUpTest, SceneLoadCallsBackAfterItsTimeAndSizesItsBackgroundOnce) {
    auto* load = static_cast<SceneLoadPopupCanvas*>(PopUp(PopUpType::scene_load));
    ASSERT_FALSE(load->randomBg.empty()); // the shipped backgrounds
    load->randomBg = {PlainSprite(200, 100)};
    int calls = 0;
    mgr->ShowUpPopup(PopUpType::scene_load, 2.0f, [&](CallbackResult r) {
        EXPECT_EQ(r, CallbackResult::SUCCESS);
        calls++;
    });
    Vector2 size = load->bgImg->rectTransform().sizeDelta();
    EXPECT_FLOAT_EQ(size.x, load->rectTr->size().x);
    EXPECT_FLOAT_EQ(size.y, size.x / 2);
    FrameLoop::StepSeconds(1.95);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(load->IsShown());
    FrameLoop::StepSeconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(load->IsShown());

    // a tall picture later keeps the first size
    load->randomBg = {PlainSprite(100, 300)};
    mgr->ShowUpPopup(PopUpType::scene_load, 2.0f, nullptr);
    EXPECT_EQ(load->bgImg->rectTransform().sizeDelta(), size);
    EXPECT_EQ(load->bgImg->sprite(), load->randomBg[0]);
    FrameLoop::StepSeconds(2.1);
    EXPECT_FALSE(load->IsShown());
}

// The text input takes any Unicode as typed, up to its limit, and hands it
// back untouched: no format strings, no markup, no trimming.
TEST_F(PopUpTest, TextInputReturnsTheTextAsTyped) {
    auto* input = static_cast<InputFieldPopupCanvas*>(PopUp(PopUpType::input_field));
    struct Case {
        const char* what;
        std::string initial, typed, expected;
    };
    const Case cases[] = {
        {"untouched", "Mimi", "", "Mimi"},
        {"format and markup", "", "{0} %s <b>x</b> \\n", "{0} %s <b>x</b> \\n"},
        {"Korean, Japanese, emoji", "", "미미 みみ 🎀", "미미 みみ 🎀"},
        {"spaces kept", "", "  two  ", "  two  "},
        {"cut at 20 characters", "", "가나다라마바사아자차카타파하가나다라마바사아",
         "가나다라마바사아자차카타파하가나다라마바"},
        {"emptied", "Mimi", "\b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string got = "<not called>";
        mgr->ShowUpPopup(PopUpType::input_field, "Change Name", c.initial,
                         [&](CallbackResult, const std::string& t) { got = t; });
        FrameLoop::StepSeconds(0.3);
        if (!c.typed.empty()) {
            input->inputField->ActivateInputField();
            FrameLoop::StepFrames(1);
            if (c.typed == "\b") {
                for (size_t i = 0; i < c.initial.size(); ++i) {
                    Input::InjectKey(SDLK_BACKSPACE);
                    FrameLoop::StepFrames(1);
                }
            } else {
                Input::InjectText(c.typed);
                FrameLoop::StepFrames(1);
            }
        }
        EXPECT_EQ(input->inputField->textComponent()->text(), c.expected);
        TapObject(PopUpType::input_field, "ContentBg/OkBtn");
        EXPECT_EQ(got, c.expected);
    }
}

// The first live manager is the instance; a manager of a scene that is
// gone does not count.
TEST_F(PopUpTest, TheFirstLiveManagerIsTheInstance) {
    EXPECT_EQ(PopUpMgr::Instance(), mgr);
    PopUpMgr* second = BuildPopUps();
    EXPECT_EQ(PopUpMgr::Instance(), mgr);
    Destroy(&mgr->gameObject());
    FrameLoop::StepFrames(1);
    EXPECT_EQ(PopUpMgr::Instance(), nullptr);
    PopUpMgr* third = BuildPopUps();
    EXPECT_EQ(PopUpMgr::Instance(), third);
    EXPECT_NE(third, second);
}
