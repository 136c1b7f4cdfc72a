/*
 * Shows a dialog and calls the caller's pump until the finished signal, connected before showing,
 * delivers the result.
 */
#include "native/native_modal.h"

namespace native {

int RunModal(QDialog& dialog, const std::function<void()>& pump) {
  bool done = false;
  int result = 0;
  QObject::connect(&dialog, &QDialog::finished, [&](int r) {
    done = true;
    result = r;
  });
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  while (!done) pump();
  return result;
}

}  // namespace native
