#pragma once

// The link with the host app's Java side, built for Android only: on the desktop
// the events go through engine::HostBridge alone.
#ifdef __ANDROID__

// Calls the host's static "onEventMsg" with the two texts. Looks the method up on
// every call; when the class or the method is missing it does nothing.
void sendEventToAndroidHost(const char* name, const char* value);

#endif
