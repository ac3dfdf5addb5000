// Entry points an Android host calls in the game's native library: the load hook, renderer
// initialisation with the surface size, and the per-frame and pause/resume notices of its
// renderer and activity.
#pragma once

#include "JniTypes.h"

/// Keeps the host's virtual machine and reports native-interface version 1.4.
RADISH_JNI_EXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);

/// First call: the director takes the surface size, the one GameApp is made and launched. Later
/// calls come from a re-created surface: the running game goes on as it was, and the notice
/// "event_come_to_foreground" is posted. The launch picks its language as the desktop does (the kept choice, else
/// LANGUAGE/LC_ALL/LC_MESSAGES/LANG): a host that wants the phone's language sets LANG from its locale before this
/// first call (e.g. "en_US" for English; Chinese otherwise).
RADISH_JNI_EXPORT void Java_com_radishisles_game_GameRenderer_nativeInit(JNIEnv* env, jobject thiz, jint width,
                                                                         jint height);
/// One frame at the director's animation interval, unless its frame loop is stopped.
RADISH_JNI_EXPORT void Java_com_radishisles_game_GameRenderer_nativeRender(JNIEnv* env, jobject thiz);
/// The phone's back key: the screens' back behaviour (a level is left, the main menu ends the game).
RADISH_JNI_EXPORT void Java_com_radishisles_game_GameRenderer_nativeKeyBack(JNIEnv* env, jobject thiz);
/// The activity went to the background.
RADISH_JNI_EXPORT void Java_com_radishisles_game_GameRenderer_nativeOnPause(JNIEnv* env, jobject thiz);
/// The activity came back.
RADISH_JNI_EXPORT void Java_com_radishisles_game_GameRenderer_nativeOnResume(JNIEnv* env, jobject thiz);

namespace radish_jni {
/// The host's virtual machine given to the load hook, or null before it ran.
JavaVM* javaVM();
}  // namespace radish_jni
