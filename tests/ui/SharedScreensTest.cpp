/*
 * Opens the message window and the exit panel with their real contents, compares their texts with
 * the language table and closes each by a tap on its button.
 */
#include "ui/ExitUIPanel.h"
#include "ui/MessageUI.h"
#include "ui/UiFixture.h"

namespace {
// Reads the column in use at the time of the call, so a test sets Language before it opens the
// screen.
std::string Cell(const std::string& key) {
    return DataManager::Instance()->dDataLanguage.Get(key, BaseUIAnimation::Language);
}
}  // namespace

using SharedScreensTest = UiTest;

TEST_F(SharedScreensTest, MessageWindowShowsItsKeysAndClosesOnOk) {
    BaseUIAnimation::Language = "Japanese";
    // The parameters are the title key, the message key and the value that takes the place of
    // LEVELID in the message.
    UIManager::Instance()->OpenUI(
        EnumUIType::MessageUI,
        {std::string("ErrorUITitle"), std::string("PauseUIQuitLevel"), std::string("12")});
    auto* ui = UIManager::Instance()->GetUI<MessageUI>(EnumUIType::MessageUI);
    ASSERT_NE(ui, nullptr);
    Seconds(0.4);
    EXPECT_EQ(ui->TitleText->text, Cell("ErrorUITitle"));
    EXPECT_NE(ui->MessageText->text.find("12"), std::string::npos) << ui->MessageText->text;
    // The value 12 must replace the placeholder and not just stand beside it.
    EXPECT_EQ(ui->MessageText->text.find("LEVELID"), std::string::npos);
    hx::Ref<hx::GameObject> win = ui->gameObject;
    TapCanvas({0, -160});  // OK
    Seconds(0.7);
    EXPECT_FALSE(win);
    EXPECT_FALSE(DataManager::Instance()->bUiIsOpen);
}

TEST_F(SharedScreensTest, ExitPanelKeepPlayingClosesIt) {
    BaseUIAnimation::Language = "Korean";
    UI::Instance()->OpenPanel(UIPanelType::ExitUI);
    ASSERT_EQ(UI::Instance()->GetTopPanelType(), UIPanelType::ExitUI);
    Seconds(0.4);
    // Valid only while the panel is open, so the title is read before the tap that closes it.
    auto* panel = UI::Instance()->panelStack.back().get();
    EXPECT_EQ(panel->gameObject->FindDeep("Title")->GetComponent<hx::Text>()->text, Cell("QuitUITitle"));
    TapCanvas({-130, -140});  // keep playing
    Seconds(0.4);
    EXPECT_EQ(UI::Instance()->GetPanelCount(), 0);
    EXPECT_TRUE(hx::Application::Running()) << "the game goes on";
}
