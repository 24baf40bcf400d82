// The host app's native entry for its events and the way back to the host.
// Built for Android only: on the desktop the host hands its events to
// engine::HostBridge::deliver directly and reads what the game sends from it.
#ifdef __ANDROID__

#include "frame/GameEventBridgeAndroid.h"

#include "engine/HostBridge.h"

#include <jni.h>

namespace {

// The host class and its static method that receives the game's events.
constexpr const char* kHostClass = "www/Velmora/game/Tobrecht/Sprocklet";
constexpr const char* kHostMethod = "onEventMsg";
constexpr const char* kHostSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

JavaVM* g_pJavaVM = nullptr;

// The engine thread's environment, or null when the thread is not attached.
JNIEnv* engineThreadEnv() {
    if (g_pJavaVM == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    if (g_pJavaVM->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// A failed lookup leaves a pending Java exception; the call is silently dropped.
bool clearedFailure(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return false;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_pJavaVM = vm;
    return JNI_VERSION_1_4;
}

void sendEventToAndroidHost(const char* name, const char* value) {
    JNIEnv* env = engineThreadEnv();
    if (env == nullptr) {
        return;
    }
    jclass host = env->FindClass(kHostClass);
    if (host == nullptr || clearedFailure(env)) {
        return;
    }
    jmethodID method = env->GetStaticMethodID(host, kHostMethod, kHostSignature);
    if (method == nullptr || clearedFailure(env)) {
        env->DeleteLocalRef(host);
        return;
    }
    jstring nameText = env->NewStringUTF(name);
    jstring valueText = env->NewStringUTF(value);
    if (nameText != nullptr && valueText != nullptr) {
        env->CallStaticVoidMethod(host, method, nameText, valueText);
    }
    clearedFailure(env);
    if (nameText != nullptr) {
        env->DeleteLocalRef(nameText);
    }
    if (valueText != nullptr) {
        env->DeleteLocalRef(valueText);
    }
    env->DeleteLocalRef(host);
}

extern "C" JNIEXPORT void JNICALL Java_www_Velmora_game_Tobrecht_Sprocklet_reEventMsg(JNIEnv* env, jobject,
                                                                                      jstring name, jstring value) {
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
