// The platform message box replaced by a recorder for the life of a test: what would have been shown.
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

struct RecordedMessageBoxes {
    struct Box {
        std::string text;
        std::string title;
    };

    RecordedMessageBoxes() {
        engine::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            shown.push_back({text, title});
        });
    }
    ~RecordedMessageBoxes() { engine::setMessageBoxHandler(nullptr); }
    RecordedMessageBoxes(const RecordedMessageBoxes&) = delete;
    RecordedMessageBoxes& operator=(const RecordedMessageBoxes&) = delete;

    std::vector<Box> shown;
};
