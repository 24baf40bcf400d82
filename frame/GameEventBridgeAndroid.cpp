// The host app's native entry for its events. Built for Android only: on the desktop
// the host hands its events to engine::HostBridge::deliver directly.
#ifdef __ANDROID__

#include "engine/HostBridge.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_www_Velmora_game_Tobrecht_Sprocklet_reEventMsg(JNIEnv* env, jobject,
                                                                                    jstring name,
                                                                                    jstring value) {
    if (env == nullptr || name == nullptr || value == nullptr) {
        return;
    }
    const char* nameText = env->GetStringUTFChars(name, nullptr);
    const char* valueText = env->GetStringUTFChars(value, nullptr);
    engine::HostBridge::deliver(nameText, valueText);
    if (nameText != nullptr) {
        env->ReleaseStringUTFChars(name, nameText);
    }
    if (valueText != nullptr) {
        env->ReleaseStringUTFChars(value, valueText);
    }
}

#endif
