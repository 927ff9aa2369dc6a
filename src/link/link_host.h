// Everything the device link does to the screen, in one interface, so the link
// core runs without one. The main window (and the hidden link window and the
// progress dialog it stands for) implement it; tests record it.
#pragma once

#include <string>

namespace device_link {

// A text in both languages; the screen shows the one of the current language.
struct Bilingual {
  std::string chinese;
  std::string english;
  friend bool operator==(const Bilingual&, const Bilingual&) = default;
};

class LinkHost {
 public:
  virtual ~LinkHost() = default;

  // The Factory page's Memo2: one plain line each.
  virtual void memoLine(const std::string& line) = 0;
  // The link window's raw-data log (HistoryListBox).
  virtual void rawLogLine(const std::string& line) = 0;
  // The link window's ReportID edit: the lead byte of the last HID write.
  virtual void showReportId(const std::string& hex) = 0;

  // The main window's LinkLabel, set through SetCaptionByLanguage, and read back.
  virtual void setLinkCaption(const Bilingual& caption) = 0;
  virtual Bilingual linkCaption() const = 0;
  // The status display's progress mode: the dialog with "状态："/"Status: " + text at percent.
  virtual void showProgress(const Bilingual& text, int percent) = 0;

  // SysModeBox selects item (0..9); not a user's change.
  virtual void selectMode(int item) = 0;
  // A front-panel volume report (reply address 21, 22 or 23) moves its track bar.
  virtual void showFrontPanelVolume(int replyAddress, int value) = 0;
  // Level meter 0..8 of MeterList; the meter clamps to its range 0..48.
  virtual void setMeter(int meter, int value) = 0;
  // Stops the main window's Timer1 (the 10 ms EQ tick).
  virtual void stopMainTimer() = 0;

  // A message box with one OK button; an empty caption means the program's own title.
  virtual void showMessage(const Bilingual& text, const Bilingual& caption) = 0;

  // The new password kept in the hint of NewSysPassLabel1 while a change is under way.
  virtual std::string newPasswordHint() const = 0;
  // SystemPassword after a confirmed change.
  virtual void setSystemPassword(const std::string& password) = 0;
};

}  // namespace device_link
