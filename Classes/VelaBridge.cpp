// No platform service is present in this build: every call returns at once.
#include "VelaBridge.h"

void VelaBusinessLoad() {}
void VelaBusinessEnterBackground() {}
void VelaBusinessShutdown() {}
void VelaBusinessResignActive() {}
// The one body that is not empty: whatever VelaConsumeScoreWall is given to do will also run on
// every return to the foreground.
void VelaBusinessBecomeActive() { VelaConsumeScoreWall(); }

// Neither handler is called, so a caller gets no success or failure from here.
void VelaPurchaseProduct(engine::Ref*, VelaHandler, VelaHandler, const char*) {}
void VelaRestoreProducts() {}
void VelaUpdateOnlineParams() {}

void VelaShare(int, int, int, int, int) {}
void VelaLoginGameCenter() {}
void VelaSubmitScore(int, const char*) {}
void VelaShowLeaderboard() {}
void VelaShowAchievements() {}
void VelaReportAchievementWithID(const char*, float) {}
void VelaConsumeScoreWall() {}
void VelaShowScoreWall(const char*) {}
void Velaweixin(const char*, const char*, int) {}

// The figures are dropped, not queued for later sending.
void VelaClickLevelStar(int, int) {}
void VelaClickReplay(int) {}
void VelaClickLevelTime(int, int) {}
void VelaClickTotalTime(int) {}
void VelaClickEvent(const char*, const char*) {}
