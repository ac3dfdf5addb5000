// Same functions as the real bridge, linked in its place by the tests.
#include "VelaRecording.h"

#include "VelaBridge.h"

#include <sstream>

namespace vela_recording {
namespace {

// Logs bridge calls in one process-wide list so that tests can check what was asked of the
// services. Each Vela function turns its arguments into text and appends an entry through
// record(); the query functions read the same list. Entries pile up until clear(), so a test that
// counts calls has to clear first. There is no lock: calls and queries must not overlap between
// threads.
std::vector<Call>& store() {
    static std::vector<Call> recorded;
    return recorded;
}

// A std::string must not be built from a null pointer, so null gets a text of its own. A real
// argument spelled "(null)" looks the same in the log.
std::string text(const char* s) { return s ? std::string(s) : std::string("(null)"); }

// Stream formatting drops trailing zeros and keeps six significant digits: 100.0f gives "100",
// where to_string would give "100.000000". Expected values in tests must use this form.
std::string num(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
}

void record(const char* name, std::vector<std::string> args = {}) { store().push_back({name, std::move(args)}); }

}  // namespace

// A reference to the live list: later calls appear in it and clear() empties it. Copy it to keep a
// snapshot.
const std::vector<Call>& calls() { return store(); }
void clear() { store().clear(); }

std::vector<Call> callsOf(const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : store()) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

size_t count(const std::string& name) { return callsOf(name).size(); }

std::string dump() {
    std::ostringstream out;
    for (const Call& c : store()) {
        out << c.name << "(";
        for (size_t i = 0; i < c.args.size(); ++i) out << (i ? ", " : "") << c.args[i];
        out << ")\n";
    }
    return out.str();
}

}  // namespace vela_recording

using std::to_string;
using vela_recording::num;
using vela_recording::record;
using vela_recording::text;

void VelaBusinessLoad() { record("VelaBusinessLoad"); }
void VelaBusinessEnterBackground() { record("VelaBusinessEnterBackground"); }
void VelaBusinessShutdown() { record("VelaBusinessShutdown"); }
void VelaBusinessResignActive() { record("VelaBusinessResignActive"); }
void VelaBusinessBecomeActive() {
    // Its own entry goes in first and the score wall call adds a second, so one activation leaves
    // two entries in this order.
    record("VelaBusinessBecomeActive");
    VelaConsumeScoreWall();
}

// Target and handlers are logged only as present or null, and neither handler is run. A test that
// needs a purchase to succeed or fail must call the handler itself.
void VelaPurchaseProduct(engine::Ref* target, VelaHandler onSuccess, VelaHandler onFailure, const char* productId) {
    record("VelaPurchaseProduct", {target ? "target" : "(null)", onSuccess ? "handler" : "(null)",
                                   onFailure ? "handler" : "(null)", text(productId)});
}
void VelaRestoreProducts() { record("VelaRestoreProducts"); }
void VelaUpdateOnlineParams() { record("VelaUpdateOnlineParams"); }

void VelaShare(int a, int b, int c, int d, int e) {
    record("VelaShare", {to_string(a), to_string(b), to_string(c), to_string(d), to_string(e)});
}
void VelaLoginGameCenter() { record("VelaLoginGameCenter"); }
void VelaSubmitScore(int score, const char* boardId) { record("VelaSubmitScore", {to_string(score), text(boardId)}); }
void VelaShowLeaderboard() { record("VelaShowLeaderboard"); }
void VelaShowAchievements() { record("VelaShowAchievements"); }
void VelaReportAchievementWithID(const char* id, float percent) {
    record("VelaReportAchievementWithID", {text(id), num(percent)});
}
void VelaConsumeScoreWall() { record("VelaConsumeScoreWall"); }
void VelaShowScoreWall(const char* t) { record("VelaShowScoreWall", {text(t)}); }
void Velaweixin(const char* thumb, const char* image, int scene) {
    record("Velaweixin", {text(thumb), text(image), to_string(scene)});
}

void VelaClickLevelStar(int level, int stars) { record("VelaClickLevelStar", {to_string(level), to_string(stars)}); }
void VelaClickReplay(int level) { record("VelaClickReplay", {to_string(level)}); }
void VelaClickLevelTime(int level, int seconds) {
    record("VelaClickLevelTime", {to_string(level), to_string(seconds)});
}
void VelaClickTotalTime(int seconds) { record("VelaClickTotalTime", {to_string(seconds)}); }
void VelaClickEvent(const char* event, const char* label) { record("VelaClickEvent", {text(event), text(label)}); }
