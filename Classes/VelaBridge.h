// Flat bridge toward the host platform's commercial and social services.
// Every function here has an empty body in this build; call sites still make their calls so a
// platform layer can later sit behind them without touching the screens.
#pragma once

namespace engine {
class Ref;
}

/// Member callback of a purchase target: handler(sender).
using VelaHandler = void (engine::Ref::*)(engine::Ref* sender);

// ---- application lifecycle ----
/// Called once at start-up, after the volumes are applied and before the first scene runs.
void VelaBusinessLoad();
/// The application went to the background.
void VelaBusinessEnterBackground();
/// The application ends.
void VelaBusinessShutdown();
/// The application loses focus.
void VelaBusinessResignActive();
/// The application became active again; collects the offer wall.
void VelaBusinessBecomeActive();

// ---- purchases and online parameters ----
/// Buys a product; the handlers are member callbacks of target.
void VelaPurchaseProduct(engine::Ref* target, VelaHandler onSuccess, VelaHandler onFailure, const char* productId);
/// Restores earlier purchases.
void VelaRestoreProducts();
/// Refreshes remotely set parameters.
void VelaUpdateOnlineParams();

// ---- sharing, leaderboard, achievements, offer wall ----
/// Generic share request.
void VelaShare(int a, int b, int c, int d, int e);
/// Logs in to the leaderboard service.
void VelaLoginGameCenter();
/// Submits a score to a board.
void VelaSubmitScore(int score, const char* boardId);
/// Shows the leaderboard.
void VelaShowLeaderboard();
/// Shows the achievements.
void VelaShowAchievements();
/// Reports achievement progress.
void VelaReportAchievementWithID(const char* achievementId, float percent);
/// Collects what the player earned on the offer wall.
void VelaConsumeScoreWall();
/// Opens the offer wall.
void VelaShowScoreWall(const char* text);
/// Shares a picture to the weixin chat service.
void Velaweixin(const char* thumbPath, const char* imagePath, int scene);

// ---- level analytics ----
/// Stars earned at a level end (0 on a loss).
void VelaClickLevelStar(int level, int stars);
/// The player restarts the same level from the result panel.
void VelaClickReplay(int level);
/// Whole seconds of play of a won level.
void VelaClickLevelTime(int level, int seconds);
/// Running total of seconds in finished levels; sent once per installation.
void VelaClickTotalTime(int seconds);
/// Named analytics event with a label.
void VelaClickEvent(const char* event, const char* label);
