// The few Java native-interface types the entry points need. Only their size and calling
// convention matter to the host, so the handles are opaque and never looked into.
#pragma once

#include <cstdint>

extern "C" {
typedef int32_t jint;
typedef struct RadishJavaVM JavaVM;
typedef struct RadishJNIEnv JNIEnv;
typedef struct RadishJObject* jobject;
}

/// Native-interface version 1.4, reported by the load hook.
constexpr jint kJniVersion14 = 0x00010004;

#define RADISH_JNI_EXPORT extern "C" __attribute__((visibility("default")))
