// The window's handlers over the in-memory window: which handlers run, in which order,
// and what they leave in the window and the state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/scenario/MemoryWindow.h"
#include "ui/Frmmetal.h"

namespace metalweight {
namespace {

using Trace = std::vector<std::string>;

class FrmmetalTest : public testing::Test {
  protected:
    FrmmetalTest() : form(window) {
        form.setHandlerTrace([this](std::string_view handler) { trace.emplace_back(handler); });
    }

    const std::string& text(Control control) { return window.control(control).text; }

    MemoryWindow window;
    Frmmetal form;
    Trace trace;
};

TEST_F(FrmmetalTest, ClickWithNothingSelectedDoesNothing) {
    form.Form_Load();
    window.userSetText(Control::comvalue1, "89");
    window.userSetText(Control::Comvalue2, "4");
    trace.clear();
    form.comvalue1_Click();  // the list selection went with the typing
    EXPECT_EQ(trace, Trace{"comvalue1_Click"});
    EXPECT_EQ(text(Control::Tretunval), "8.3849");
}

TEST_F(FrmmetalTest, OneFieldCategoryPickCopiesNothing) {
    form.Form_Load();
    window.userSelect(Control::lItem, 6);             // round bar
    window.userSetText(Control::Comvalue2, "stale");  // hidden, but a text all the same
    trace.clear();
    window.userPick(Control::comvalue1, 4);  // 20
    EXPECT_EQ(trace, (Trace{"comvalue1_Click", "Comvalue2_Change", "comvalue1_Change"}));
    EXPECT_EQ(text(Control::Comvalue2), "stale");
    EXPECT_EQ(text(Control::Tretunval), "2.4662");
}

TEST_F(FrmmetalTest, AboutBoxUsesCurrentTitleAndChangesNothing) {
    form.Form_Load();
    window.userSetText(Control::comvalue1, "89");
    window.userSetText(Control::Comvalue2, "4");
    window.setWindowCaption("另一个标题");
    window.userPress(Control::Command2);
    const auto messages = window.takeMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, "另一个标题");
    EXPECT_EQ(messages[0].text.find('\n'), std::string::npos);
    EXPECT_EQ(text(Control::Tretunval), "8.3849");
    EXPECT_FALSE(window.ended());
    window.userPress(Control::Command1);
    EXPECT_TRUE(window.ended());
}

// The in-memory window refusing one chosen call once armed: the first call of operation
// `failOn` (setVisible or setText) on control `failAt`.
class FailingWindow final : public MemoryWindow {
  public:
    void arm(std::string_view operation, Control control) {
        failOn_ = operation;
        failAt_ = control;
    }
    [[nodiscard]] bool failed() const { return failed_; }

  protected:
    void showControl(Control c, bool visible) override {
        check("setVisible", c);
        MemoryWindow::showControl(c, visible);
    }
    void writeText(Control c, std::string_view text) override {
        check("setText", c);
        MemoryWindow::writeText(c, text);
    }

  private:
    void check(std::string_view operation, Control control) {
        if (!failed_ && operation == failOn_ && control == failAt_) {
            failed_ = true;
            throw WindowLayerError(std::string(operation) + " refused");
        }
    }

    std::string failOn_;
    Control failAt_ = Control::Frame1;
    bool failed_ = false;
};

class FailingCallTest : public testing::Test {
  protected:
    FailingCallTest() : form(window) {
        form.Form_Load();
        window.userSetText(Control::comvalue1, "89");
        window.userSetText(Control::Comvalue2, "4");
        form.setHandlerTrace([this](std::string_view handler) { trace.emplace_back(handler); });
    }

    FailingWindow window;
    Frmmetal form;
    Trace trace;
};

TEST_F(FailingCallTest, CategorySelectionStopsAtTheRefusedCall) {
    // Round bar: hiding the second field is refused in the middle of the visibility step.
    window.arm("setVisible", Control::Comvalue2);
    EXPECT_THROW(window.userSelect(Control::lItem, 6), WindowLayerError);
    ASSERT_TRUE(window.failed());
    EXPECT_EQ(trace, Trace{"lItem_Click"});
    // What came before the refused call was done ...
    EXPECT_EQ(window.control(Control::Frame1).caption, "圆钢");
    EXPECT_FALSE(window.control(Control::Comchoice).visible);
    // ... and nothing after it: the second caption stays shown, no preset build wrote
    // the captions, and the fields were not emptied.
    EXPECT_TRUE(window.control(Control::Comvalue2).visible);
    EXPECT_TRUE(window.control(Control::lName2).visible);
    EXPECT_EQ(window.control(Control::lName1).caption, "外径(mm):");
    EXPECT_EQ(window.control(Control::comvalue1).text, "89");
    EXPECT_EQ(window.control(Control::Tretunval).text, "8.3849");
}

TEST_F(FailingCallTest, NestedFailureEndsTheOuterHandlerToo) {
    // Copper: emptying the first field inside the material step is refused, so the step
    // never takes copper's density factor and the handler shows nothing further.
    window.arm("setText", Control::comvalue1);
    EXPECT_THROW(window.userSelect(Control::Comchoice, 2), WindowLayerError);
    ASSERT_TRUE(window.failed());
    EXPECT_EQ(trace, Trace{"Comchoice_Click"});
    EXPECT_EQ(form.state().choice, 3);
    EXPECT_EQ(form.state().densityFactor, 0.785);
    EXPECT_EQ(window.control(Control::Tretunval).text, "8.3849");
    // The window goes on taking events afterwards.
    window.userSelect(Control::Comchoice, 2);
    EXPECT_EQ(form.state().densityFactor, 0.89);
    EXPECT_EQ(window.control(Control::Tretunval).text, "");
}

}  // namespace
}  // namespace metalweight
