/*
 * Carries the seam's calls into Java: Call finds the calling thread's JNI environment and opens a
 * local frame, then CallInFrame boxes the arguments, invokes the Java method and hands the answer
 * to Unbox or a thrown exception to TakeException. Create has to come first, as it looks up the
 * classes and method IDs that boxing and unboxing rely on; SetJavaHost then supplies the object to
 * call. The mutex covers that object and its method ID for a short copy or swap and is not held
 * while Java runs. Exceptions thrown by the Java method are cleared and come back as failed
 * results.
 */
#include "host/jni/jni_host.h"

#include <utility>
#include <variant>

#include "engine/core/process_state.h"
#include "host/jni/utf16.h"

namespace {

/// Local references one call may hold besides two for each argument: the host object, the
/// method's name, the argument array, the answer, its class, an exception and its text.
constexpr jint kFrameBase = 8;

/// Detaches the thread at its end when EnvForThisThread attached it.
struct ThreadAttachment {
    // Stays nullptr on a thread that already had an environment, so the destructor leaves alone
    // the threads the VM started itself.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        // Android's runtime aborts when a natively created thread exits while still attached, so
        // this runs from the thread_local's destructor.
        if (vm) vm->DetachCurrentThread();
    }
};
ORB_KEPT_ACROSS_RESETS("a thread's attachment to the Java machine");
thread_local ThreadAttachment t_attachment;

}  // namespace

namespace orbjni {

JNIEnv* EnvForThisThread(JavaVM* vm) {
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    char name[] = "orb native";
    JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

jstring ToJava(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

}  // namespace orbjni

/// The classes and methods a call uses, looked up once (global references).
struct JniHost::Classes {
    jclass boolean = nullptr, integer = nullptr, longClass = nullptr, floatClass = nullptr;
    jclass string = nullptr, object = nullptr, classClass = nullptr, unsupported = nullptr;
    jmethodID booleanOf = nullptr, booleanValue = nullptr;
    jmethodID integerOf = nullptr, intValue = nullptr;
    jmethodID longOf = nullptr, longValue = nullptr;
    jmethodID floatOf = nullptr, floatValue = nullptr;
    jmethodID toString = nullptr, className = nullptr;

    // Needs an environment, which is why this is a method that Create and the JniHost destructor
    // call and not a destructor. Null entries are skipped, so a partly filled set can be released;
    // the fields keep their old values, so it may run only once.
    void Release(JNIEnv* env) {
        for (jclass c :
             {boolean, integer, longClass, floatClass, string, object, classClass, unsupported}) {
            if (c) env->DeleteGlobalRef(c);
        }
    }
};

namespace {

/// A global reference to a class by its JNI name, or nullptr (no exception left pending).
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        // A failed FindClass leaves an exception pending, and most JNI functions must not be
        // called until it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID Method(JNIEnv* env, jclass c, const char* name, const char* signature, bool isStatic) {
    if (!c) return nullptr;
    jmethodID id = isStatic ? env->GetStaticMethodID(c, name, signature)
                            : env->GetMethodID(c, name, signature);
    if (!id) env->ExceptionClear();
    return id;
}

}  // namespace

std::shared_ptr<JniHost> JniHost::Create(JNIEnv* env, std::string& error) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) {
        error = "no Java VM";
        return nullptr;
    }
    auto c = std::make_unique<Classes>();
    c->boolean = GlobalClass(env, "java/lang/Boolean");
    c->integer = GlobalClass(env, "java/lang/Integer");
    c->longClass = GlobalClass(env, "java/lang/Long");
    c->floatClass = GlobalClass(env, "java/lang/Float");
    c->string = GlobalClass(env, "java/lang/String");
    c->object = GlobalClass(env, "java/lang/Object");
    c->classClass = GlobalClass(env, "java/lang/Class");
    c->unsupported = GlobalClass(env, "java/lang/UnsupportedOperationException");
    c->booleanOf = Method(env, c->boolean, "valueOf", "(Z)Ljava/lang/Boolean;", true);
    c->booleanValue = Method(env, c->boolean, "booleanValue", "()Z", false);
    c->integerOf = Method(env, c->integer, "valueOf", "(I)Ljava/lang/Integer;", true);
    c->intValue = Method(env, c->integer, "intValue", "()I", false);
    c->longOf = Method(env, c->longClass, "valueOf", "(J)Ljava/lang/Long;", true);
    c->longValue = Method(env, c->longClass, "longValue", "()J", false);
    c->floatOf = Method(env, c->floatClass, "valueOf", "(F)Ljava/lang/Float;", true);
    c->floatValue = Method(env, c->floatClass, "floatValue", "()F", false);
    c->toString = Method(env, c->object, "toString", "()Ljava/lang/String;", false);
    c->className = Method(env, c->classClass, "getName", "()Ljava/lang/String;", false);
    // Six of the classes need no test of their own, because Method answers nullptr for a missing
    // class; string and unsupported have no method looked up, so they are tested directly.
    const bool complete = c->booleanOf && c->booleanValue && c->integerOf && c->intValue &&
                          c->longOf && c->longValue && c->floatOf && c->floatValue && c->toString &&
                          c->className && c->string && c->unsupported;
    if (!complete) {
        c->Release(env);
        error = "a class or method of the Java runtime is missing";
        return nullptr;
    }
    return std::shared_ptr<JniHost>(new JniHost(vm, std::move(c)));
}

JniHost::JniHost(JavaVM* vm, std::unique_ptr<Classes> classes)
    : vm_(vm), classes_(std::move(classes)) {}

JniHost::~JniHost() {
    // The last owner may be any thread; a global reference is freed from whichever it is.
    if (JNIEnv* env = orbjni::EnvForThisThread(vm_)) {
        if (host_) env->DeleteGlobalRef(host_);
        classes_->Release(env);
    }
}

// Prepares the new reference and method ID before it takes the lock, so a failure leaves the
// current object in place. For a null javaHost both stay nullptr and the swap removes the object.
bool JniHost::SetJavaHost(JNIEnv* env, jobject javaHost, std::string& error) {
    jobject host = nullptr;
    jmethodID call = nullptr;
    if (javaHost) {
        jclass hostClass = env->GetObjectClass(javaHost);
        call = Method(env, hostClass, "call",
                      "(Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;", false);
        env->DeleteLocalRef(hostClass);
        // The global reference also keeps the object's class loaded, and the method ID is valid
        // only as long as that class is.
        host = call ? env->NewGlobalRef(javaHost) : nullptr;
        if (!host) {
            error = call ? "out of global references" : "the host object has no call method";
            return false;
        }
    }
    {
        std::lock_guard lock(mutex_);
        std::swap(host_, host);
        call_ = call;
    }
    // A call on another thread holds a local reference of its own to the old object.
    if (host) env->DeleteGlobalRef(host);
    return true;
}

bool JniHost::HasJavaHost() const {
    std::lock_guard lock(mutex_);
    return host_ != nullptr;
}

HostResult JniHost::Call(std::string_view method, const HostArgs& args) {
    JNIEnv* env = orbjni::EnvForThisThread(vm_);
    if (!env) return HostResult::Fail("this thread cannot be attached to the Java VM");
    // Two references for each argument on top of the base: three arguments ask for 8 + 2 * 3 = 14.
    // Without a frame, a long-lived attached thread would gather local references until it
    // detached.
    if (env->PushLocalFrame(kFrameBase + 2 * static_cast<jint>(args.size())) != JNI_OK) {
        env->ExceptionClear();
        return HostResult::Fail("out of local references");
    }
    HostResult result = CallInFrame(env, method, args);
    // Frees the local references made during the call; the result holds only C++ values, so it
    // outlives the frame.
    env->PopLocalFrame(nullptr);
    return result;
}

HostResult JniHost::CallInFrame(JNIEnv* env, std::string_view method, const HostArgs& args) {
    jobject host = nullptr;
    jmethodID call = nullptr;
    {
        // Object and method ID are copied under one lock, so they belong together even when
        // SetJavaHost runs at the same moment. The lock ends before Java is entered, so the Java
        // method may itself lead to SetJavaHost without a deadlock on this mutex.
        std::lock_guard lock(mutex_);
        if (host_) host = env->NewLocalRef(host_);
        call = call_;
    }
    if (!host) return HostResult::Fail("no Java host object is installed");
    jstring name = orbjni::ToJava(env, method);
    jobjectArray array =
        name ? env->NewObjectArray(static_cast<jsize>(args.size()), classes_->object, nullptr)
             : nullptr;
    if (!array) return TakeException(env, method);
    for (size_t i = 0; i < args.size(); ++i) {
        jobject boxed = Box(env, args[i]);
        // A null box is also the proper form of an argument without a value, so the exception
        // state and not the pointer tells a failure.
        if (env->ExceptionCheck()) return TakeException(env, method);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), boxed);
        if (boxed) env->DeleteLocalRef(boxed);
    }
    jobject answer = env->CallObjectMethod(host, call, name, array);
    // Has to come before Unbox, whose JNI calls are not allowed while an exception is pending; the
    // answer means nothing in that case.
    if (env->ExceptionCheck()) return TakeException(env, method);
    return Unbox(env, answer);
}

jobject JniHost::Box(JNIEnv* env, const HostValue& value) {
    const Classes& c = *classes_;
    return std::visit(
        [&](const auto& v) -> jobject {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, bool>) {
                return env->CallStaticObjectMethod(c.boolean, c.booleanOf,
                                                   static_cast<jboolean>(v ? JNI_TRUE : JNI_FALSE));
            } else if constexpr (std::is_same_v<T, int32_t>) {
                return env->CallStaticObjectMethod(c.integer, c.integerOf, static_cast<jint>(v));
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return env->CallStaticObjectMethod(c.longClass, c.longOf, static_cast<jlong>(v));
            } else if constexpr (std::is_same_v<T, float>) {
                return env->CallStaticObjectMethod(c.floatClass, c.floatOf, static_cast<jfloat>(v));
            } else {
                return orbjni::ToJava(env, v);
            }
        },
        value);
}

HostResult JniHost::Unbox(JNIEnv* env, jobject answer) {
    const Classes& c = *classes_;
    // Must precede the class tests: IsInstanceOf is true for null with any class, so a null answer
    // would otherwise pass as a String and become an empty text.
    if (!answer) return HostResult::Value(std::monostate{});
    HostValue value;
    if (env->IsInstanceOf(answer, c.string)) {
        value = orbjni::ToUtf8(env, static_cast<jstring>(answer));
    } else if (env->IsInstanceOf(answer, c.boolean)) {
        value = env->CallBooleanMethod(answer, c.booleanValue) == JNI_TRUE;
    } else if (env->IsInstanceOf(answer, c.integer)) {
        value = static_cast<int32_t>(env->CallIntMethod(answer, c.intValue));
    } else if (env->IsInstanceOf(answer, c.longClass)) {
        value = static_cast<int64_t>(env->CallLongMethod(answer, c.longValue));
    } else if (env->IsInstanceOf(answer, c.floatClass)) {
        value = static_cast<float>(env->CallFloatMethod(answer, c.floatValue));
    } else {
        // There is no widening or narrowing: a Double, for example, fails with the name
        // java.lang.Double in the message.
        jclass type = env->GetObjectClass(answer);
        auto typeName = static_cast<jstring>(env->CallObjectMethod(type, c.className));
        if (env->ExceptionCheck()) env->ExceptionClear();
        return HostResult::Fail("the host answered a " + orbjni::ToUtf8(env, typeName) +
                                ", which is not a value of the bridge");
    }
    // The boxes are final classes whose accessors do not throw; a pending exception here would
    // be the VM's own (out of memory).
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return HostResult::Fail("the host's answer could not be read");
    }
    return HostResult::Value(std::move(value));
}

HostResult JniHost::TakeException(JNIEnv* env, std::string_view method) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared first because the toString call below needs a state without a pending exception; the
    // local reference keeps the throwable.
    env->ExceptionClear();
    if (!thrown) return HostResult::Fail("the call could not be made");
    // The host's way to say it has no such method.
    if (env->IsInstanceOf(thrown, classes_->unsupported)) return HostResult::NotFound(method);
    // Gives the class and the message, as in "java.lang.IllegalStateException: no session";
    // toString is Java code that may throw in turn.
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, classes_->toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return HostResult::Fail("a Java exception whose text could not be read");
    }
    return HostResult::Fail(orbjni::ToUtf8(env, text));
}
