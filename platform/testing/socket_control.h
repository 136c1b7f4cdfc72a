// Sockets for tests: disable them so that AfxSocketInit fails as on a machine without a
// socket layer.
#pragma once

namespace platform::testing {

// While disabled, AfxSocketInit returns FALSE and creating a socket fails with WSANOTINITIALISED.
void SetSocketsDisabled(bool disabled);

}  // namespace platform::testing
