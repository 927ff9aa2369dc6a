// The real main window, offscreen: its title, the disabled look of every
// control kind, Tab order on a page, the page shortcuts, the message boxes'
// buttons in both languages, the meters' clip mark and the EQ discs.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/form_view.h"
#include "platform/keyboard_navigation.h"
#include "platform/main_window.h"
#include "platform/qt_dialogs.h"
#include "support/app_harness.h"

namespace {

using test_support::AppHarness;

// Fixture that owns a harness and the real main window built over its form. The window is declared
// after the harness, so it is built from an existing form and destroyed before it.
class WindowTest : public ::testing::Test {
 protected:
  // Set in the constructor, before any test calls app.connect(), so the role the window reads on
  // connecting is administrator. The title test depends on this.
  WindowTest() { app.processor.setParam(0, 33, 1); }  // administrator
  // Returns the Qt widget the view made for the named control. It may be null, which focusOn
  // checks.
  QWidget* widget(const std::string& name) { return window.view().widgetOf(name); }

  AppHarness app;
  platform::MainWindow window{app.form};
};

TEST_F(WindowTest, TheTitleCarriesTheRoleAndFollowsIt) {
  // With no connection yet, the title has no role in brackets.
  EXPECT_EQ(window.windowTitle(), "Zorvi5.1 Audio Effect Controller 0.4.0");  // as the title strip and --version say
  ASSERT_TRUE(app.connect());
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Zorvi5.1 Audio Effect Controller 0.4.0 [管理员]"));
  // The role stays the same and only its language changes. The bracket text follows the language
  // at once, with no reconnect.
  app.screen.language.SwapLanguage(0);
  EXPECT_EQ(window.windowTitle(), "Zorvi5.1 Audio Effect Controller 0.4.0 [Manager]");
  // userClick goes through the toolkit control, not a Qt mouse event, and the title still follows
  // the new role.
  app.form.get<toolkit::RadioButton>("UserRadioButton").userClick();  // the administrator steps down
  EXPECT_EQ(window.windowTitle(), "Zorvi5.1 Audio Effect Controller 0.4.0 [User]");
}

// The window is shown and exposed first, because Qt gives keyboard focus only to visible widgets.
// Otherwise hasFocus would stay false.
TEST_F(WindowTest, TabFollowsReadingOrderOnThePageAndShiftTabGoesBack) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  app.form.get<toolkit::PictureButton>("FormTabBtn2").userClick();  // the Mic page
  QApplication::processEvents();
  // Returns false when the widget is absent or refuses focus. The ASSERT then stops the test
  // before tab() sends a key to the wrong widget.
  const auto focusOn = [&](const char* name) {
    QWidget* w = widget(name);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return w->hasFocus();
  };
  const auto tab = [&](bool back = false) {
    // Sends the key to whichever widget holds focus. It returns the name of the widget that then
    // holds focus, or an empty string when none does.
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
  };
  // The EQ table, left to right along a row, then the next row ...
  ASSERT_TRUE(focusOn("MicModeBox1"));
  EXPECT_EQ(tab(), "MicModeBox2");
  ASSERT_TRUE(focusOn("MicFreEdit1"));
  EXPECT_EQ(tab(), "MicFreEdit2");
  // (an edit whose key filter takes digits only still lets Tab through)
  ASSERT_TRUE(focusOn("MicGainEdit12"));
  // After band 12's gain, the last column of the gain row, focus moves to band 1's Q. This is the
  // start of the next table row.
  EXPECT_EQ(tab(), "MicQEdit1");
  // ... and a group box top to bottom, then the group box to its right.
  ASSERT_TRUE(focusOn("MicNoiseThroholdEdit"));
  EXPECT_EQ(tab(), "MicNoiseAttackEdit");
  EXPECT_EQ(tab(), "MicNoiseReleaseEdit");
  EXPECT_EQ(tab(), "MicRmsThroholdEdit");
  // Shift+Tab from the RMS threshold returns to the noise release, so the chain reads the same way
  // backwards.
  EXPECT_EQ(tab(true), "MicNoiseReleaseEdit");
}

TEST_F(WindowTest, TheTabChainCoversEveryPageFieldOnceInReadingOrder) {
  // The chain is computed from the form and view without showing the window.
  const auto order = platform::ReadingOrder(app.form, window.view());
  std::map<QWidget*, int> times;
  // Each widget is counted as often as it appears, so a duplicate shows up as a count of 2.
  for (QWidget* w : order) ++times[w];
  // Every field a person fills in, on every page and in the EQ side groups:
  // each once, and nothing else.
  const std::set<toolkit::Kind> fieldKinds{toolkit::Kind::Edit, toolkit::Kind::ComboBox, toolkit::Kind::TrackBar,
                                           toolkit::Kind::RadioButton, toolkit::Kind::ValueList};
  std::size_t fields = 0;
  for (const auto& owned : app.form.controls()) {
    QWidget* w = window.view().widgetOf(*owned);
    // Skips controls of non-field kinds, zero-width controls, controls with no widget, and widgets
    // that refuse Tab focus.
    if (!fieldKinds.count(owned->kind()) || owned->bounds().width == 0 || !w || !(w->focusPolicy() & Qt::TabFocus))
      continue;
    ++fields;
    // times[w] yields 0 for a field missing from the chain, so the failure names that control.
    EXPECT_EQ(times[w], 1) << owned->name();
  }
  // The lower bound keeps the test from passing when the filter above drops almost every control.
  EXPECT_GT(fields, 300u);
  // Every counted field appears exactly once. Equal sizes then mean the chain holds nothing beyond
  // them.
  EXPECT_EQ(order.size(), fields) << "only fields are in the chain";
}

TEST_F(WindowTest, CtrlDigitsAndCtrlTabChooseThePageButtons) {
  window.show();
  window.activateWindow();
  // Shortcuts reach the window only while it is the active one, so the test waits for activation,
  // not just exposure.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto& pages = app.form.pageControl();
  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);  // the strip's first button: System
  // Page indices follow the page control's own order, not the strip's. The strip's first button
  // selects index 7.
  EXPECT_EQ(pages.activePage(), 7);
  QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);  // Music, Mic
  EXPECT_EQ(pages.activePage(), 1);
  // Ctrl+Tab steps from page 1 to page 2, and Ctrl+Shift+Backtab steps back to page 1.
  QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages.activePage(), 2);
  QTest::keyClick(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pages.activePage(), 1);
}

// The disabled look, checked on the pixels each kind draws.
class DisabledLookTest : public ::testing::Test {
 protected:
  // The spread between the largest and smallest channel. It is 0 for any grey, and 127 for (128,
  // 255, 128).
  static int Saturation(QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
  }
  // The lowest gray level anywhere in the image. It starts at 255, so an image with no dark pixel
  // returns its lightest level.
  static int Darkest(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
  }
  // The largest channel spread of any pixel. It starts at 0, so an all-grey image returns 0.
  static int MostSaturated(const QImage& image) {
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) most = std::max(most, Saturation(image.pixel(x, y)));
    return most;
  }

  toolkit::Form form{"f"};
  QWidget root;
};

TEST_F(DisabledLookTest, EveryControlKindGreysOutUnderADisabledGroup) {
  // Fixes the style so the grabbed pixels, and the thresholds below, do not depend on the
  // platform's default style.
  QApplication::setStyle("Fusion");
  // Every control below is a child of this group. Disabling the group alone disables all of them,
  // as Qt passes the disabled state to children.
  auto& group = form.add<toolkit::GroupBox>("LockGroup", nullptr, toolkit::Rect{0, 0, 600, 400});
  group.setCaption("Locked");
  struct Item {
    toolkit::Control* control;
    bool coloured;  // drawn in colour when usable (else in black text)
  };
  std::vector<Item> items;
  auto& label = form.add<toolkit::Label>("Label", &group, toolkit::Rect{10, 20, 120, 20});
  label.setCaption("Threshold");
  items.push_back({&label, false});
  auto& button = form.add<toolkit::Button>("Mute", &group, toolkit::Rect{10, 50, 80, 26});
  button.setCaption("OFF");
  button.setColour(toolkit::Colour::fromBgr(0x80FF80));
  items.push_back({&button, true});
  auto& picture = form.add<toolkit::PictureButton>("FormTabBtn2", &group, toolkit::Rect{100, 50, 84, 33});
  picture.setCaption("Mic");
  picture.setPressedLook(true);
  items.push_back({&picture, true});
  auto& edit = form.add<toolkit::Edit>("Edit", &group, toolkit::Rect{10, 90, 80, 22});
  edit.setText("-24dBu");
  items.push_back({&edit, false});
  auto& box = form.add<toolkit::ComboBox>("Box", &group, toolkit::Rect{100, 90, 100, 22});
  box.setItems({"Butterworth"});
  box.setItemIndex(0);
  items.push_back({&box, false});
  auto& bar = form.add<toolkit::TrackBar>("Bar", &group, toolkit::Rect{10, 120, 150, 22});
  bar.setRange(0, 100);
  bar.setPosition(70);
  items.push_back({&bar, true});
  auto& pane = form.add<toolkit::StatusPane>("Pane", &group, toolkit::Rect{170, 120, 80, 22});
  pane.setCaption("35.1Hz");
  items.push_back({&pane, false});
  auto& radio = form.add<toolkit::RadioButton>("Radio", &group, toolkit::Rect{10, 150, 100, 20});
  radio.setCaption("User");
  items.push_back({&radio, false});
  auto& meter = form.add<toolkit::LevelMeter>("Meter", &group, toolkit::Rect{10, 180, 150, 14});
  meter.setMaxValue(48);
  meter.setValue(30);
  items.push_back({&meter, true});
  auto& inner = form.add<toolkit::GroupBox>("Inner", &group, toolkit::Rect{300, 20, 200, 60});
  inner.setCaption("Volume");
  items.push_back({&inner, false});

  platform::FormView view(form, &root);
  root.resize(600, 400);
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  struct Look {
    int darkest, saturated;
  };
  // Grabs only the control's own widget, so neighbours do not affect its darkest or most saturated
  // pixel.
  const auto look = [&](toolkit::Control& c) {
    const QImage image = view.widgetOf(c)->grab().toImage();
    return Look{Darkest(image), MostSaturated(image)};
  };
  // The usable looks are taken before the group is disabled, so each control is compared with
  // itself.
  std::vector<Look> usable;
  for (const auto& item : items) usable.push_back(look(*item.control));
  group.setEnabled(false);  // as the lock disables LockGorpBox1..4
  QApplication::processEvents();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& name = items[i].control->name();
    const Look disabled = look(*items[i].control);
    if (items[i].coloured) {
      // Coloured kinds must spread over 60 while usable and under 30 when disabled, so their
      // colour fades to near grey.
      EXPECT_GT(usable[i].saturated, 60) << name << " draws in colour while usable";
      EXPECT_LT(disabled.saturated, 30) << name << " keeps its colour when disabled";
    } else {
      // Text-only kinds are just checked to have near-black pixels while usable.
      EXPECT_LT(usable[i].darkest, 90) << name << " has dark text while usable";
    }
    // Holds for every kind: when disabled, no pixel is darker than gray level 110.
    EXPECT_GE(disabled.darkest, 110) << name << " keeps dark text when disabled";
  }
  // The palette says the same for the text roles.
  const QPalette editPalette = view.widgetOf(edit)->palette();
  // The pixel checks are backed by the palette: the edit's disabled text colour differs from its
  // active one.
  EXPECT_NE(editPalette.color(QPalette::Disabled, QPalette::Text), editPalette.color(QPalette::Active, QPalette::Text));
}

TEST(MessageBoxes, ButtonsReadInTheWindowsLanguage) {
  int language = 1;
  platform::QtDialogs dialogs;
  // The lambda captures language by reference, so setting the variable before each prepare changes
  // that box's texts.
  dialogs.setLanguageSource([&] { return language; });
  struct Case {
    int language;
    toolkit::DialogButtons buttons;
    QMessageBox::StandardButton first, second;
    const char *firstText, *secondText;
  } cases[] = {
      {1, toolkit::DialogButtons::YesNo, QMessageBox::Yes, QMessageBox::No, "是", "否"},
      {1, toolkit::DialogButtons::OkCancel, QMessageBox::Ok, QMessageBox::Cancel, "确定", "取消"},
      {0, toolkit::DialogButtons::YesNo, QMessageBox::Yes, QMessageBox::No, "Yes", "No"},
      {0, toolkit::DialogButtons::OkCancel, QMessageBox::Ok, QMessageBox::Cancel, "OK", "Cancel"},
  };
  for (const auto& c : cases) {
    language = c.language;
    QMessageBox box;
    dialogs.prepare(box, "Confirm", "?", c.buttons);
    // Both buttons must exist before their texts are read, so a missing button stops the case
    // here.
    ASSERT_TRUE(box.button(c.first) && box.button(c.second));
    EXPECT_EQ(box.button(c.first)->text(), QString::fromUtf8(c.firstText));
    EXPECT_EQ(box.button(c.second)->text(), QString::fromUtf8(c.secondText));
  }
  QMessageBox ok;
  language = 1;
  // A box with only an OK button still takes its text from the language source.
  dialogs.prepare(ok, "Confirm", "!", toolkit::DialogButtons::Ok);
  EXPECT_EQ(ok.button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
}

// A message that comes while a box is open (a timer's, during the box's own
// event loop) waits for that box to close: two boxes never stack.
TEST(MessageBoxes, AMessageArrivingWhileABoxIsOpenWaitsForIt) {
  platform::QtDialogs dialogs;
  std::vector<QString> answered;
  std::size_t mostAtOnce = 0;
  bool secondSent = false;
  QTimer person;  // looks for open boxes and answers each
  person.setInterval(5);
  // Runs every 5 ms, also inside a box's own event loop. The first tick that finds a box open
  // sends the second message and answers nothing. Later ticks answer the front open box and record
  // its text.
  QObject::connect(&person, &QTimer::timeout, [&] {
    std::vector<QMessageBox*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) open.push_back(box);
    if (open.empty()) return;
    if (!secondSent) {
      secondSent = true;
      // This call returns only once the second box has been answered by a later tick, so it is
      // checked to return Ok.
      EXPECT_EQ(dialogs.show("Note", "second", toolkit::DialogButtons::Ok), toolkit::DialogAnswer::Ok);
      return;
    }
    // mostAtOnce stays at 1 only if the second box never appears while the first is still open.
    mostAtOnce = std::max(mostAtOnce, open.size());
    answered.push_back(open.front()->text());
    open.front()->button(QMessageBox::Ok)->click();
  });
  person.start();
  dialogs.show("Note", "first", toolkit::DialogButtons::Ok);
  person.stop();
  // The first message is answered before the second, so the second waited for the first box to
  // close.
  EXPECT_EQ(answered, (std::vector<QString>{"first", "second"}));
  EXPECT_EQ(mostAtOnce, 1u);
}

// A run nobody watches (a screenshot) never waits on a box: questions take the
// answer that changes nothing.
TEST(MessageBoxes, AnUnattendedRunShowsNoBox) {
  platform::QtDialogs dialogs;
  dialogs.setUnattended(true);
  // Unattended, each question gets the answer that changes nothing: No for YesNoCancel, Cancel for
  // OkCancel, and Ok for a plain note.
  EXPECT_EQ(dialogs.show("Note", "saved?", toolkit::DialogButtons::YesNoCancel), toolkit::DialogAnswer::No);
  EXPECT_EQ(dialogs.show("Note", "sure?", toolkit::DialogButtons::OkCancel), toolkit::DialogAnswer::Cancel);
  EXPECT_EQ(dialogs.show("Note", "done", toolkit::DialogButtons::Ok), toolkit::DialogAnswer::Ok);
}

TEST_F(WindowTest, AClickOnAMeterPutsItsClipMarkOut) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto& meter = app.form.get<toolkit::LevelMeter>("MusicSignMeter");
  // A reading of 200 on meter 0 sets the clip mark. The ASSERT confirms it before the click.
  app.bridge.setMeter(0, 200);
  ASSERT_TRUE(meter.clipped());
  // A plain left click on the meter's widget clears the mark kept in the toolkit meter.
  QTest::mouseClick(widget("MusicSignMeter"), Qt::LeftButton);
  EXPECT_FALSE(meter.clipped());
}

TEST_F(WindowTest, WindowButtonsShowGlyphsAndGraphTextsAlignAsTheCoreSays) {
  const std::pair<const char*, const char*> glyphs[] = {
      {"RzBmpButton2", "—"}, {"RzBmpButton1", "□"}, {"RzBmpButton3", "✕"}};
  // Each window button must show its glyph as its text.
  for (const auto& [name, glyph] : glyphs) {
    auto* button = qobject_cast<QAbstractButton*>(widget(name));
    ASSERT_TRUE(button) << name;
    EXPECT_EQ(button->text(), QString::fromUtf8(glyph)) << name;
  }
  const std::pair<const char*, Qt::Alignment> aligned[] = {{"EQLabelY0", Qt::AlignRight | Qt::AlignVCenter},
                                                           {"EQLabelX11", Qt::AlignCenter},
                                                           {"EQlabel", Qt::AlignCenter},
                                                           {"EQPassLabel", Qt::AlignCenter},
                                                           {"LinkLabel", Qt::AlignLeft | Qt::AlignVCenter}};
  // Each label's Qt alignment must match the one given for it in this table.
  for (const auto& [name, alignment] : aligned) {
    auto* label = qobject_cast<QLabel*>(widget(name));
    ASSERT_TRUE(label) << name;
    EXPECT_EQ(label->alignment(), alignment) << name;
  }
}

TEST_F(WindowTest, PassFilterTextsFitTheirDiscs) {
  for (const char* name : {"HPF", "LPF"}) {
    QWidget* disc = widget(name);
    ASSERT_TRUE(disc);
    auto* text = disc->findChild<QLabel*>("badgeText");
    ASSERT_TRUE(text) << name;
    // The text's width must leave at least 2 pixels of the disc. A disc 30 wide allows text up to
    // 28.
    EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(text->text()), disc->width() - 2) << name;
  }
}

}  // namespace
