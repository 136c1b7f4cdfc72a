// The desktop's message boxes and file choosers, run modally over the caller's pump.
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "native/native_app.h"
#include "native/native_dialogs.h"
#include "native/native_modal.h"
#include "native/native_widgets.h"

namespace native {
namespace {

// Passes the length explicitly, so the text is not cut at an embedded null.
QString Q(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

std::u16string U(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// Maps result ids to toolkit buttons. Ids without a case, such as 8, appear as an OK button, but
// ShowMessageBox still returns the caller's own id.
QMessageBox::StandardButton ButtonOf(int id) {
  switch (id) {
    case 1: return QMessageBox::Ok;
    case 2: return QMessageBox::Cancel;
    case 3: return QMessageBox::Abort;
    case 4: return QMessageBox::Retry;
    case 5: return QMessageBox::Ignore;
    case 6: return QMessageBox::Yes;
    case 7: return QMessageBox::No;
    case 9: return QMessageBox::Help;
    default: return QMessageBox::Ok;
  }
}


}  // namespace

int ShowMessageBox(NativeWindow* owner, const std::u16string& caption, const std::u16string& text,
                   BoxIcon icon, const std::vector<int>& buttons, int defaultButton,
                   int escapeResult, const std::function<void()>& pump) {
  EnsureApp();
  // Indexed by the value of BoxIcon, so the order here must follow that enum.
  static const QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                             QMessageBox::Question, QMessageBox::Warning,
                                             QMessageBox::Information};
  QMessageBox box(kIcons[static_cast<int>(icon)], Q(caption), Q(text), QMessageBox::NoButton,
                  owner ? owner->widget : nullptr);
  // Remembers which id each button stands for, since the answer is found by comparing button
  // pointers after the box closes.
  std::vector<std::pair<QAbstractButton*, int>> ids;
  for (int id : buttons) {
    QAbstractButton* b = box.addButton(ButtonOf(id));
    ids.push_back({b, id});
    if (id == defaultButton) box.setDefaultButton(static_cast<QPushButton*>(b));
    if (id == escapeResult) box.setEscapeButton(b);
  }
  RunModal(box, pump);
  for (auto& [b, id] : ids)
    if (box.clickedButton() == b) return id;
  // Reached when no listed button was clicked, for example when the box was ended in another way.
  return escapeResult;
}

std::u16string ShowFileDialog(NativeWindow* owner, bool save, const std::u16string& title,
                              const std::vector<std::pair<std::u16string, std::u16string>>& filters,
                              const std::u16string& initialPath, const std::function<void()>& pump) {
  EnsureApp();
  QFileDialog dialog(owner ? owner->widget : nullptr, Q(title), Q(initialPath));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening requires one that does.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Without a visible desktop the toolkit's own dialog is used instead of the platform's.
  dialog.setOption(QFileDialog::DontUseNativeDialog, IsHeadless());
  QStringList names;
  for (auto& [description, pattern] : filters) {
    QString p = Q(pattern);
    // The toolkit separates patterns with spaces: "Bitmaps" with "*.bmp;*.dib" becomes "Bitmaps
    // (*.bmp *.dib)".
    p.replace(';', ' ');
    names << Q(description) + " (" + p + ")";
  }
  if (!names.isEmpty()) dialog.setNameFilters(names);
  // Cancelling and accepting without a selection both give an empty path, so the caller has one
  // case to test.
  if (RunModal(dialog, pump) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return U(dialog.selectedFiles().first());
}

}  // namespace native
