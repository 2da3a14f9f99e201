// The native methods of com.vantorq.orbstrike.host.OrbNative: the activity installs its host
// object under the class name the game asks for, and posts the host's messages from any thread.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/process_state.h"
#include "host/jni/jni_host.h"

namespace {

/// The one host of the process, made by the first install and kept to the end: a later install
/// swaps its Java object, so the game's cached host keeps working. Never destroyed, so no JNI
/// call runs while the process exits.
struct Bridge {
    std::mutex mutex;
    std::shared_ptr<JniHost> host;
};

Bridge& TheBridge() {
    ORB_KEPT_ACROSS_RESETS("the Java side's bridge, as long as the library is loaded");
    static Bridge* bridge = new Bridge;
    return *bridge;
}

void Throw(JNIEnv* env, const char* className, const std::string& message) {
    if (jclass c = env->FindClass(className)) {
        env->ThrowNew(c, message.c_str());
        env->DeleteLocalRef(c);
    }
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_vantorq_orbstrike_host_OrbNative_install(
    JNIEnv* env, jclass, jstring className, jobject host) {
    if (!className) {
        Throw(env, "java/lang/IllegalArgumentException", "no class name");
        return;
    }
    const std::string name = orbjni::ToUtf8(env, className);
    Bridge& bridge = TheBridge();
    std::lock_guard lock(bridge.mutex);
    std::string error;
    if (!bridge.host) {
        if (!host) {
            NativeHost::Install(name, nullptr);
            return;
        }
        bridge.host = JniHost::Create(env, error);
        if (!bridge.host) {
            Throw(env, "java/lang/IllegalStateException", "the bridge cannot start: " + error);
            return;
        }
    }
    if (!bridge.host->SetJavaHost(env, host, error)) {
        Throw(env, "java/lang/IllegalArgumentException", "the host cannot be installed: " + error);
        return;
    }
    NativeHost::Install(name, host ? bridge.host : nullptr);
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_vantorq_orbstrike_host_OrbNative_post(JNIEnv* env,
                                                                                     jclass,
                                                                                     jstring method,
                                                                                     jstring text) {
    if (!method) return JNI_FALSE;
    std::shared_ptr<JniHost> host;
    {
        Bridge& bridge = TheBridge();
        std::lock_guard lock(bridge.mutex);
        host = bridge.host;
    }
    if (!host || !host->HasJavaHost()) return JNI_FALSE;
    host->Post({orbjni::ToUtf8(env, method), orbjni::ToUtf8(env, text)});
    return JNI_TRUE;
}
