// The native methods of com.vantorq.orbstrike.host.OrbNative: the activity installs its host
// object under the class name the game asks for, and posts the host's messages from any thread.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "host/jni/jni_host.h"

namespace {

/// The host the last install made: the one OrbNative.post feeds.
struct Bridge {
    std::mutex mutex;
    std::shared_ptr<JniHost> host;
};

Bridge& TheBridge() {
    static Bridge bridge;
    return bridge;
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
    std::shared_ptr<JniHost> made;
    if (host) {
        std::string error;
        made = JniHost::Create(env, host, error);
        if (!made) {
            Throw(env, "java/lang/IllegalStateException", "the host cannot be installed: " + error);
            return;
        }
    }
    std::shared_ptr<JniHost> replaced;
    {
        Bridge& bridge = TheBridge();
        std::lock_guard lock(bridge.mutex);
        replaced = std::exchange(bridge.host, made);
    }
    NativeHost::Install(name, made);
    // The replaced host's global references go here, on a thread the VM knows, unless the game
    // still holds it.
    replaced.reset();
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
    if (!host) return JNI_FALSE;
    host->Post({orbjni::ToUtf8(env, method), orbjni::ToUtf8(env, text)});
    return JNI_TRUE;
}
