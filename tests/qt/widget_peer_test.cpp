/*
 * Checks that platform::FormView gives each toolkit control of a Form a Qt widget, keeps that
 * widget following the control, and passes user actions back as control events. Each test adds its
 * controls first and only then builds the view over root. The checks cover parentage and geometry,
 * and which program-made changes raise OnChange: a combo selection raises none, while a trackbar
 * move raises one. They also cover key filtering in edits, the page stack, label alignment,
 * stacking order, a button glyph, and a memo's line cap.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/form_view.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace {

class WidgetPeerTest : public ::testing::Test {
 protected:
  toolkit::Form form{"f"};
  // Parent of the view's widgets for controls added without a parent control.
  QWidget root;
};

TEST_F(WidgetPeerTest, WidgetsFollowTheControlsAndReportTheUser) {
  auto& group = form.add<toolkit::GroupBox>("Group", nullptr, toolkit::Rect{0, 0, 300, 200});
  auto& box = form.add<toolkit::ComboBox>("Box", &group, toolkit::Rect{10, 20, 100, 22});
  box.setItems({"OFF", "ON"});
  auto& bar = form.add<toolkit::TrackBar>("Bar", &group, toolkit::Rect{10, 50, 150, 22});
  bar.setRange(0, 100);
  auto& label = form.add<toolkit::Label>("Label", &group, toolkit::Rect{10, 80, 100, 18});
  platform::FormView view(form, &root);

  auto* combo = qobject_cast<QComboBox*>(view.widgetOf(box));
  auto* slider = qobject_cast<QSlider*>(view.widgetOf(bar));
  ASSERT_TRUE(combo && slider);
  // A control's Rect is kept as given, relative to its parent control's widget.
  EXPECT_EQ(view.widgetOf(box)->parentWidget(), view.widgetOf(group));
  EXPECT_EQ(view.widgetOf(box)->geometry(), QRect(10, 20, 100, 22));

  int comboEvents = 0, barEvents = 0;
  box.OnChange = [&](toolkit::ComboBox&) { ++comboEvents; };
  bar.OnChange = [&](toolkit::TrackBar&) { ++barEvents; };

  box.setItemIndex(1);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(comboEvents, 0) << "a program-made selection is no user choice";
  // Emitting activated imitates a user pick without a mouse; the peer copies the index into the
  // control and fires OnChange once.
  emit combo->activated(0);
  EXPECT_EQ(box.itemIndex(), 0);
  EXPECT_EQ(comboEvents, 1);

  bar.setPosition(40);
  EXPECT_EQ(slider->value(), 40);
  EXPECT_EQ(barEvents, 1) << "the program-made move raised exactly one event, not an echo from the widget";
  // setValue emits valueChanged as a drag does, so the peer writes 55 into the control and fires a
  // second event.
  slider->setValue(55);  // as a drag would
  EXPECT_EQ(bar.position(), 55);
  EXPECT_EQ(barEvents, 2);

  label.setCaption("音乐");
  EXPECT_EQ(qobject_cast<QLabel*>(view.widgetOf(label))->text(), QString::fromUtf8("音乐"));
}

TEST_F(WidgetPeerTest, EditKeysPassTheKeyFilter) {
  auto& edit = form.add<toolkit::Edit>("Edit", nullptr, toolkit::Rect{0, 0, 80, 20});
  // Setting the key to 0 drops the character, so typing "1x2" leaves "12".
  edit.OnKeyPress = [](toolkit::Edit&, char& key) { if (key == 'x') key = 0; };
  platform::FormView view(form, &root);
  auto* line = qobject_cast<QLineEdit*>(view.widgetOf(edit));
  ASSERT_TRUE(line);
  QTest::keyClicks(line, "1x2");
  EXPECT_EQ(edit.text(), "12");
  int steps = 0;
  edit.OnKeyDown = [&](toolkit::Edit&, int& key) { if (key == toolkit::Edit::KeyUp) ++steps; };
  // Qt::Key_Up reaches OnKeyDown as the toolkit's Edit::KeyUp code.
  QTest::keyClick(line, Qt::Key_Up);
  EXPECT_EQ(steps, 1);
}

TEST_F(WidgetPeerTest, PagesFollowTheActivePage) {
  auto& pages = form.add<toolkit::PageControl>("Pages", nullptr, toolkit::Rect{0, 0, 200, 200});
  // Each Panel becomes one page, in the order added, so page 2 is the third.
  for (int i = 0; i < 3; ++i) pages.addPage(form.add<toolkit::Panel>("Page" + std::to_string(i), &pages));
  platform::FormView view(form, &root);
  auto* stack = qobject_cast<QStackedWidget*>(view.widgetOf(pages));
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->count(), 3);
  pages.setActivePage(2);
  EXPECT_EQ(stack->currentIndex(), 2);
}

TEST_F(WidgetPeerTest, LayoutPropertiesTheCoreSetsReachTheWidgets) {
  auto& scale = form.add<toolkit::Label>("Scale", nullptr, toolkit::Rect{0, 0, 40, 13});
  scale.setAlignment(toolkit::Alignment::Right);
  auto& summary = form.add<toolkit::Label>("Summary", nullptr, toolkit::Rect{0, 0, 90, 48});
  summary.setStaysOnTop(true);
  auto& marker = form.add<toolkit::Panel>("Marker", nullptr, toolkit::Rect{0, 0, 13, 13});
  auto& close = form.add<toolkit::PictureButton>("Close", nullptr, toolkit::Rect{0, 0, 50, 23});
  close.setCaption("x");
  close.setGlyph(toolkit::PictureButton::Glyph::Close);
  platform::FormView view(form, &root);

  auto* scaleLabel = qobject_cast<QLabel*>(view.widgetOf(scale));
  ASSERT_TRUE(scaleLabel);
  // Right alignment is also centred vertically; a label with no alignment set stays left and
  // vertically centred.
  EXPECT_EQ(scaleLabel->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  scale.setAlignment(toolkit::Alignment::Centre);
  EXPECT_EQ(scaleLabel->alignment(), Qt::AlignCenter);
  EXPECT_EQ(qobject_cast<QLabel*>(view.widgetOf(summary))->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

  // Later siblings start on top; a label that stays on top rises again as it moves.
  EXPECT_EQ(root.children().indexOf(view.widgetOf(marker)), root.children().size() - 2);
  // Moving the summary raises it above the close button again because it stays on top; moving the
  // marker leaves the order alone.
  summary.setBounds({5, 5, 90, 48});
  EXPECT_EQ(root.children().last(), view.widgetOf(summary));
  marker.setBounds({6, 6, 13, 13});
  EXPECT_EQ(root.children().last(), view.widgetOf(summary)) << "only the summary rises when moved";

  auto* closeButton = qobject_cast<QPushButton*>(view.widgetOf(close));
  ASSERT_TRUE(closeButton);
  // The Close glyph replaces the caption "x"; Glyph::None brings the caption back.
  EXPECT_EQ(closeButton->text(), QString::fromUtf8("✕"));
  close.setGlyph(toolkit::PictureButton::Glyph::None);
  EXPECT_EQ(closeButton->text(), "x");
}

}  // namespace

namespace {

TEST(MemoPeer, CatchesUpPastItsCapAndAfterAClear) {
  toolkit::Form form("f");
  QWidget root;
  auto& memo = form.add<toolkit::Memo>("Log", nullptr, toolkit::Rect{0, 0, 200, 100});
  // With a cap of 3, five lines leave only the last three, a2, b0 and b1; a clear followed by one
  // line leaves only "c".
  memo.setMaxLines(3);
  platform::FormView view(form, &root);
  root.show();
  auto* text = qobject_cast<QPlainTextEdit*>(view.widgetOf(memo));
  ASSERT_TRUE(text);
  // The widget catches up on its own timer: wait for the text itself.
  const auto shows = [&](const QString& expected) {
    // On timeout the lambda returns what the widget actually shows, so a failing check prints that
    // text.
    return QTest::qWaitFor([&] { return text->toPlainText() == expected; }, 5000) ? expected : text->toPlainText();
  };
  for (int i = 0; i < 3; ++i) memo.addLine("a" + std::to_string(i));
  EXPECT_EQ(shows("a0\na1\na2"), "a0\na1\na2");
  for (int i = 0; i < 2; ++i) memo.addLine("b" + std::to_string(i));
  EXPECT_EQ(shows("a2\nb0\nb1"), "a2\nb0\nb1");
  memo.clear();
  memo.addLine("c");
  EXPECT_EQ(shows("c"), "c");
}

}  // namespace
