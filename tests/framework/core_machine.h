// Shared set-up of the framework core tests: a machine set through the Direct3D test control,
// a Direct3D object for the framework state, and a fresh enumeration run over it.
#pragma once

#include <string>
#include <vector>

#include <windows.h>
#include <d3d9.h>

#include "framework/device_enumeration.h"
#include "framework/framework_state.h"
#include "platform/testing/machine_control.h"

namespace core_test {

// Installs the machine and a new Direct3D object as the framework's own; the state forgets its
// enumeration so the next user runs it anew.
inline IDirect3D9* UseMachine(const platform::testing::TestMachine& machine) {
  platform::testing::SetMachine(machine);
  CFrameworkState* state = FwGetState();
  if (state->GetD3D() != nullptr) state->GetD3D()->Release();
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  state->SetD3D(d3d);
  state->SetD3DEnumeration(nullptr);
  return d3d;
}

inline void DropMachine() {
  CFrameworkState* state = FwGetState();
  if (state->GetD3D() != nullptr) state->GetD3D()->Release();
  state->SetD3D(nullptr);
  state->SetD3DEnumeration(nullptr);
  platform::testing::ResetMachine();
}

inline platform::testing::TestAdapter Adapter(const std::string& description,
                                              D3DDISPLAYMODE desktop = {1024, 768, 60,
                                                                        D3DFMT_X8R8G8B8}) {
  platform::testing::TestAdapter adapter;
  adapter.description = description;
  adapter.desktopMode = desktop;
  return adapter;
}

}  // namespace core_test
