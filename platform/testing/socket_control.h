// Sockets for tests: disable them so that AfxSocketInit fails as on a machine without a
// socket layer, and count the connections the program tries to make.
#pragma once

namespace platform::testing {

// While disabled, AfxSocketInit returns FALSE and creating a socket fails with WSANOTINITIALISED.
void SetSocketsDisabled(bool disabled);

// Calls of CAsyncSocket::Connect (CSocket's included), whatever their outcome, since the start
// or the last reset.
int ConnectAttempts();
void ResetConnectAttempts();

}  // namespace platform::testing
