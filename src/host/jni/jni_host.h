#pragma once
// The phone's host: every call of the seam becomes one call of the Java method
// `Object call(String method, Object[] args)` on the host object the activity installed
// (com.vantorq.orbstrike.host.OrbHost); a later activity's install swaps the object. Arguments go
// as Boolean, Integer, Long, Float, String or null; the answer is read back by its class. Replies
// come the other way through OrbNative.post (jni_entry.cpp) into this host's queue. Calls may come
// from any thread: one the JVM does not know is attached on its first call and detached when it
// ends.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "host/seam/native_host.h"

class JniHost : public NativeHost {
  public:
    /// A host with no Java host object yet (calls fail until SetJavaHost). On failure (a JNI
    /// lookup failed: a broken runtime) answers nullptr and sets error, with no Java exception
    /// left pending.
    static std::shared_ptr<JniHost> Create(JNIEnv* env, std::string& error);
    ~JniHost() override;

    /// Calls go to javaHost (an OrbHost) from now on; nullptr: calls fail until the next one.
    /// Keeps a global reference to it and frees the one to the object it replaces. A caller
    /// holding this host keeps working across a new activity's install. False (nothing
    /// changed) when the object has no call method.
    bool SetJavaHost(JNIEnv* env, jobject javaHost, std::string& error);
    bool HasJavaHost() const;

    HostResult Call(std::string_view method, const HostArgs& args) override;

  private:
    struct Classes;
    JniHost(JavaVM* vm, std::unique_ptr<Classes> classes);

    /// Call, inside a local frame of its own.
    HostResult CallInFrame(JNIEnv* env, std::string_view method, const HostArgs& args);
    /// The Java value of one argument (a new local reference, or nullptr for none).
    jobject Box(JNIEnv* env, const HostValue& value);
    /// The seam's value of Java's answer, by its class.
    HostResult Unbox(JNIEnv* env, jobject answer);
    /// Takes the pending Java exception (clearing it) and says what it was.
    HostResult TakeException(JNIEnv* env, std::string_view method);

    JavaVM* vm_;
    std::unique_ptr<Classes> classes_;
    mutable std::mutex mutex_;  // guards the Java host and its call method
    jobject host_ = nullptr;    // a global reference, or nullptr
    jmethodID call_ = nullptr;
};

namespace orbjni {

/// The JNI environment of the calling thread, which is attached to vm first if it is not (and
/// detached again when the thread ends). nullptr when attaching failed.
JNIEnv* EnvForThisThread(JavaVM* vm);

/// Java's UTF-16 text as UTF-8 (nullptr: the empty text).
std::string ToUtf8(JNIEnv* env, jstring text);
/// A new Java string of UTF-8 text (a local reference; nullptr when out of memory, with
/// Java's OutOfMemoryError pending).
jstring ToJava(JNIEnv* env, std::string_view utf8);

}  // namespace orbjni
