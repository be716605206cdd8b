/*
 * Checks the stack of panels: opening puts a panel on top and pauses the one below, and closing
 * removes it and then resumes the one below or opens the next queued type. The tests act on the
 * one UI instance and read its stack, its queue in listType, its made panels in panelDict and the
 * shared mask. Slides run on simulated time, so a test waits past the slide before it reads an end
 * position. The last cases check the list that gives each panel type its template.
 */
#include "engine/Tween.h"
#include "platform/Services.h"
#include "ui/UiHooks.h"
#include "ui/UiFixture.h"

namespace {
using P = UIPanelType;
UI& Stack() {
    return *UI::Instance();
}
StandInPanel* Panel(P type) {
    auto it = Stack().panelDict.find(type);
    return it == Stack().panelDict.end() ? nullptr : dynamic_cast<StandInPanel*>(it->second.get());
}
// Reads the slide position: kScreenHeight is above the screen, 0 is at rest and -kScreenHeight is
// below the screen.
float Y(BasePanel* p) {
    return p->transform->localPosition.y;
}
}  // namespace

// StandInPanels without an argument gives panels that slide in; a test for another entry style
// registers them again before it opens anything.
class PanelStackTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        StandInPanels();
    }
};

TEST_F(PanelStackTest, PopPanelsSlideInPauseBelowAndComeBack) {
    Stack().OpenPanel(P::ChinaShop);
    StandInPanel* shop = Panel(P::ChinaShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gameObject->parent(), canvas) << "made under the scene's canvas";
    EXPECT_TRUE(Stack().mask->activeSelf());
    EXPECT_FLOAT_EQ(Y(shop), BasePanel::kScreenHeight) << "starts above the screen";
    EXPECT_EQ(Played("ButtonClick"), 1);
    Seconds(0.35);
    EXPECT_FLOAT_EQ(Y(shop), 0);

    Stack().OpenPanel(P::NoticePanel);
    StandInPanel* notice = Panel(P::NoticePanel);
    Seconds(0.35);
    EXPECT_FLOAT_EQ(Y(shop), -BasePanel::kScreenHeight) << "the covered panel slid down and away";
    EXPECT_EQ(shop->paused, 1);
    // A covered panel must be invisible and must also let taps through, or it would catch input
    // meant for the panel above it.
    EXPECT_FLOAT_EQ(shop->canvasGroup->alpha(), 0);
    EXPECT_FALSE(shop->canvasGroup->blocksRaycasts());
    EXPECT_EQ(Stack().GetTopPanelType(), P::NoticePanel);
    EXPECT_EQ(Stack().GetPanelCount(), 2);

    // Taken before the close, since the check for destruction needs a reference that outlives the
    // panel.
    hx::Ref<hx::GameObject> noticeObj = notice->gameObject;
    Stack().ClosePanel(true);
    Seconds(0.35);
    EXPECT_FALSE(noticeObj) << "a closed panel is destroyed after its slide";
    EXPECT_EQ(shop->resumed, 1);
    EXPECT_FLOAT_EQ(Y(shop), 0);
    EXPECT_FLOAT_EQ(shop->canvasGroup->alpha(), 1);
    EXPECT_TRUE(Stack().mask->activeSelf());

    Stack().ClosePanel(false);
    EXPECT_FALSE(Stack().mask->activeSelf()) << "no slide: the mask goes with the last panel at once";
    EXPECT_EQ(Stack().GetTopPanelType(), P::NONE);
    Stack().ClosePanel();  // an empty stack: nothing happens
    const auto& rec = Services::Get().Record();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "event:OpenPanel:ChinaShop"), rec.end());
}

TEST_F(PanelStackTest, SamePanelOnTopChangesNothingAndQueuedPanelsFollow) {
    // The second argument queues types to open one after another. The first close opens
    // SignRewardUI and leaves LotteryUI in listType, and the second close opens LotteryUI and
    // empties the queue.
    Stack().OpenPanel(P::WinPanel, {P::SignRewardUI, P::LotteryUI});
    // The type is already on top, so nothing is pushed and the panel does not pause itself; the
    // count stays 1.
    Stack().OpenPanel(P::WinPanel);
    EXPECT_EQ(Stack().GetPanelCount(), 1);
    EXPECT_EQ(Panel(P::WinPanel)->paused, 0);
    Seconds(0.35);

    Stack().ClosePanel();
    EXPECT_EQ(Stack().GetTopPanelType(), P::SignRewardUI) << "the first queued type opens";
    EXPECT_EQ(Stack().listType, std::vector<P>{P::LotteryUI});
    Seconds(0.4);
    EXPECT_TRUE(Stack().mask->activeSelf()) << "the queue keeps the mask up";
    Stack().ClosePanel();
    EXPECT_EQ(Stack().GetTopPanelType(), P::LotteryUI);
    Stack().ClosePanel(true, true);
    EXPECT_EQ(Stack().GetPanelCount(), 0);

    Stack().OpenPanel(P::WinPanel, {P::LotteryUI});
    // Empties the stack and the queue but leaves the panel object active and in panelDict, which
    // is why Panel still finds it below.
    Stack().ClearUI();
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    EXPECT_TRUE(Stack().listType.empty());
    EXPECT_TRUE(Panel(P::WinPanel)->gameObject->activeSelf()) << "clearing leaves the panels alone";
}

TEST_F(PanelStackTest, EntryStylesAndTheGuideMask) {
    // Registers the templates again as static panels. It comes before the first open because the
    // style belongs to the panel made from the template.
    StandInPanels(UIType::STATIC);
    Stack().OpenPanel(P::GuideMinPanel);
    EXPECT_FALSE(Stack().mask->activeSelf()) << "guide panels show the board undimmed";
    EXPECT_FLOAT_EQ(Y(Panel(P::GuideMinPanel)), 0) << "placed at once";
    Stack().OpenPanel(P::NoticePanel);
    Seconds(0.3);
    Stack().ClosePanel();
    EXPECT_FLOAT_EQ(Y(Panel(P::GuideMinPanel)), 0) << "a static panel comes back where it stood";
    // Static panels open without the click sound that the sliding ones play.
    EXPECT_EQ(Played("ButtonClick"), 0);
}

TEST_F(PanelStackTest, MissingPathOrTemplateIsReportedOnceAndNothingOpens) {
    LogCapture log;
    Stack().panelPathDict.erase(P::ExitUI);
    Stack().OpenPanel(P::ExitUI);
    // The second attempt shows that the failure is not logged again; the one line counted below
    // has to come from the first.
    Stack().OpenPanel(P::ExitUI);
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    EXPECT_FALSE(Stack().mask->activeSelf());
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 for the others, so unrelated errors do not
    // disturb the count.
    for (auto& l : log.errors) lines += l.find("ExitUI") != std::string::npos;
    EXPECT_EQ(lines, 1);

    Stack().OpenPanel(P::WinPanel);
    Seconds(0.3);
    // Unlike the erased entry above, this type has a path but no template stands behind it, so the
    // failure comes one step later. It must still be noticed before the panel below is paused.
    Stack().panelPathDict[P::TipWin] = "Prefabs/UI/Panel/Nowhere";
    Stack().OpenPanel(P::TipWin);
    EXPECT_TRUE(log.HasError("Prefabs/UI/Panel/Nowhere"));
    Seconds(0.3);
    EXPECT_EQ(Stack().GetTopPanelType(), P::WinPanel);
    EXPECT_FLOAT_EQ(Y(Panel(P::WinPanel)), 0) << "the panel below is not left paused";
}

namespace {
// Throws at every update, so without a check for repeats the log would grow by one line per frame.
class FaultyPanel : public BasePanel {
  public:
    void OnUpdate() override { throw std::runtime_error("no reward row 7"); }
};
}  // namespace

TEST_F(PanelStackTest, AFaultInAPanelUpdateIsLoggedOnceAndThePanelStays) {
    LogCapture log;
    hx::Resources::RegisterPrefab(Stack().panelPathDict[P::LotteryUI], [](hx::GameObject* parent) {
        auto* root = hx::Instantiate("Faulty", parent);
        root->AddComponent<FaultyPanel>();
        return root;
    });
    Stack().OpenPanel(P::LotteryUI);
    Frames(10);
    int lines = 0;
    // Compares the whole line, so the fixed prefix and the text of the exception must both match.
    // Ten frames may add only one such line.
    for (auto& l : log.errors) lines += l == "UI Update error :no reward row 7";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Stack().GetTopPanelType(), P::LotteryUI);
}

TEST_F(PanelStackTest, CornerMenusCloseAndDeadPanelsAreForgotten) {
    int closed = 0;
    UiHooks::CloseMapCornerMenus = [&] { ++closed; };
    Stack().OpenPanel(P::WinPanel);
    EXPECT_EQ(closed, 1);
    // The scene goes away with its panels: the stack forgets them and makes new ones next time.
    hx::Destroy(canvas);
    Frames(1);
    Stack().OpenPanel(P::WinPanel);
    ASSERT_NE(Panel(P::WinPanel), nullptr);
    EXPECT_EQ(Stack().GetPanelCount(), 1);
    EXPECT_NE(Panel(P::WinPanel)->gameObject->parent(), nullptr);
}

TEST_F(PanelStackTest, TheShippedListNamesATemplateForEveryPanel) {
    auto text = hx::Resources::LoadText(UI::kPanelListResource);
    ASSERT_TRUE(text) << hx::Resources::LastError();
    std::vector<UIPanelInfo> infos;
    std::string error;
    ASSERT_TRUE(UI::ParsePanelList("Data/UIPanelType", *text, infos, error)) << error;
    // NONE is a type without a template, so the list is one shorter than the number of types.
    EXPECT_EQ(infos.size(), static_cast<size_t>(kUIPanelTypeCount - 1)) << "every panel but NONE";
    // Turning the type back into a name must give the string from the list, which catches a name
    // mapped to the wrong type.
    for (auto& i : infos) EXPECT_EQ(UIPanelTypeName(i.panelType), i.panelTypeString);
}

// Each row breaks the list in one way. The message must begin with the resource name and contain
// the row's text. The result must stay empty even when an earlier entry was good: in the last row
// the first ExitUI is valid and is still not returned.
TEST(PanelList, BrokenListsNameTheResourceAndTheProblem) {
    struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"infoList\": [", "not valid JSON"},
        {"[]", "\"infoList\""},
        {"{\"infoList\": [{\"panelTypeString\": \"ExitUI\"}]}", "infoList[0] needs the strings"},
        {"{\"infoList\": [{\"panelTypeString\": \"ExitPanel\", \"path\": \"p\"}]}",
         "no panel type is named \"ExitPanel\""},
        {"{\"infoList\": [{\"panelTypeString\": \"ExitUI\", \"path\": \"\"}]}", "empty path"},
        {"{\"infoList\": [{\"panelTypeString\": \"ExitUI\", \"path\": \"a\"}, {\"panelTypeString\": "
         "\"ExitUI\", "
         "\"path\": \"b\"}]}",
         "listed twice"},
    };
    for (auto& c : cases) {
        std::vector<UIPanelInfo> infos;
        std::string error;
        EXPECT_FALSE(UI::ParsePanelList("Data/UIPanelType", c.text, infos, error)) << c.text;
        EXPECT_NE(error.find("Data/UIPanelType: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(infos.empty());
    }
}
