// Turning a result code into an exit code and, while error boxes are on, a message box.
#include "framework/framework_errors.h"

#include <strsafe.h>

#include "framework/framework_state.h"

namespace {

// One row per known result code. The text has to fit 512 bytes with its terminator, the size of
// the buffer FwReportError copies it into.
struct ErrorText {
  HRESULT code;
  int exitCode;
  const char* text;
};

// The first row with a matching code wins, so a code belongs here once. No row uses exit code 1,
// which FwReportError keeps for unlisted codes; FW_E_SWITCHED_TO_REF carries 0, the usual exit
// code of a successful run.
const ErrorText kErrorTexts[] = {
    {FW_E_NO_DIRECT3D, 2,
     "Could not initialize Direct3D. You may want to check that the latest version of DirectX is "
     "correctly installed on your system.  Also make sure that this program was compiled with "
     "header files that match the installed DirectX DLLs."},
    {FW_E_NO_COMPATIBLE_DEVICES, 3, "Could not find any compatible Direct3D devices."},
    {FW_E_MEDIA_NOT_FOUND, 4,
     "Could not find required media. Ensure that the DirectX SDK is correctly installed."},
    {FW_E_NONZERO_REFCOUNT, 5,
     "The D3D device has a non-zero reference count, meaning some objects were not released."},
    {FW_E_CREATING_DEVICE, 6, "Failed creating the Direct3D device."},
    {FW_E_RESETTING_DEVICE, 7, "Failed resetting the Direct3D device."},
    {FW_E_CREATING_DEVICE_OBJECTS, 8, "Failed creating Direct3D device objects."},
    {FW_E_RESETTING_DEVICE_OBJECTS, 9, "Failed resetting Direct3D device objects."},
    {FW_E_INCORRECT_VERSION, 10, "Incorrect version of Direct3D and/or D3DX."},
    {FW_E_SWITCHED_TO_REF, 0,
     "Switching to the reference rasterizer,\na software device that implements the entire\n"
     "Direct3D feature set, but runs very slowly."},
};

const char kRemoteSessionText[] = "Direct3D does not work over a remote session.";
const char kDefaultCaption[] = "DirectX Application";

const ErrorText* FindErrorText(HRESULT code) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

// The exit code is stored before the error-box test, so it is set even when nothing is shown. An
// unlisted code such as E_FAIL gives exit code 1 and no box; FW_E_CREATING_DEVICE gives 6 and,
// with boxes on, its text.
void FwReportError(HRESULT code) {
  CFrameworkState* state = FwGetState();
  const ErrorText* entry = FindErrorText(code);
  char text[512];
  text[0] = '\0';
  if (entry != nullptr) {
    // Decided at the moment of reporting: the session may have changed since start.
    const char* source = entry->text;
    if (code == FW_E_NO_COMPATIBLE_DEVICES && GetSystemMetrics(SM_REMOTESESSION) != 0) {
      source = kRemoteSessionText;
    }
    StringCchCopyA(text, sizeof(text), source);
  }
  state->SetExitCode(entry != nullptr ? entry->exitCode : 1);
  if (entry == nullptr || !state->GetShowMsgBoxOnError()) return;

  const char* title = state->GetWindowTitle();
  // An empty window title is replaced, as the box would otherwise have a blank caption.
  const char* caption = title[0] != '\0' ? title : kDefaultCaption;
  MessageBoxA(FwGetDeviceWindow(), text, caption, MB_ICONERROR);
}
