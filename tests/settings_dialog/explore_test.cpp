/*
 * Prints the selected text and item list of a set of combo boxes plus a few device settings; the
 * result of the reload is the one thing checked.
 */
#include <cstdio>
#include "settings_host.h"
#include "framework/framework.h"
using namespace settings_test;
TEST_F(HostedDialogTest, Explore) {
  CDeviceSettingsDialog* d = Dialog();
  EXPECT_EQ(d->ReloadSettings(), S_OK);
  for (int id : {3,4,7,9,11,13,14,15,16,17,18}) {
    printf("%d [%s]:", id, SelectedText(id).c_str());
    for (auto& t : Texts(id)) printf(" '%s'", t.c_str());
    printf("\n");
  }
  DeviceSettings s = FwGetDeviceSettings();
  printf("flags %lx bb %u %u auto %d\n", (unsigned long)s.BehaviorFlags, s.pp.BackBufferWidth, s.pp.BackBufferHeight, s.pp.EnableAutoDepthStencil);
}
