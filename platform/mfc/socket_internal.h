// Shared by the socket files: the thread's socket window that turns handle readiness into
// notifications, and the error mapping.
#pragma once

#include <afxsock.h>

namespace mfc {

// A key for a new socket; notifications name it so that a closed socket's are dropped.
UINT_PTR RegisterSocket(CAsyncSocket* pSocket);
void UnregisterSocket(UINT_PTR key);
// Queues notification `event` with `error` for the socket of `key` in the thread's queue.
void PostSocketNotification(UINT_PTR key, long event, int error);
// The WSAE... code for an errno value; also stored as the thread's last socket error.
int SetSocketErrorFromErrno(int err);
void SetSocketError(int wsaError);
bool SocketsDisabled();

}  // namespace mfc
