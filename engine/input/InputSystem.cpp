/*
 * Joins an input source, pushed events, the recorder and the per-frame state. Configure sets up
 * replay and recording, OnPhase moves the events through once per frame, and the destructor saves
 * the recording.
 */
#include "engine/input/InputSystem.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"

namespace engine {

InputSystem::~InputSystem() {
    std::string error;
    if (!SaveRecording(error)) {
        Log::Error("Input recording not saved: " + error);
    }
}

void InputSystem::OnPhase(Phase phase, float dt) {
    if (phase != Phase::Input) {
        return;
    }
    // The frame count is already 1 during the first frame, which makes that frame 0, the numbering
    // that sources and recordings use.
    frame = Time::GetFrameCount() - 1;
    std::vector<InputEvent> events;
    if (source != nullptr) {
        source->Poll(frame, events);
    }
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
    // The recorder gets the merged raw events, not the resulting touches, so a replay goes through
    // the same deferral in BeginFrame.
    recorder.Record(frame, dt, events);
    state.BeginFrame(events);
}

void InputSystem::SetSource(std::unique_ptr<InputSource> newSource) {
    source = std::move(newSource);
}

void InputSystem::Push(const InputEvent& event) {
    queued.push_back(event);
}

bool InputSystem::StartRecording(const std::string& path, std::string& error) {
    return recorder.Start(path, error);
}

bool InputSystem::SaveRecording(std::string& error) {
    return recorder.Save(error);
}

bool InputSystem::Configure(const std::string& inputFile, const std::string& recordFile, std::string& error) {
    if (!inputFile.empty() && !recordFile.empty()) {
        std::error_code ec;
        // Resolving both paths catches different spellings, such as a/../run.json and run.json;
        // equivalent also catches two links to one file.
        const auto in = std::filesystem::weakly_canonical(inputFile, ec);
        const auto record = std::filesystem::weakly_canonical(recordFile, ec);
        if (in == record || std::filesystem::equivalent(inputFile, recordFile, ec)) {
            error = "--record " + recordFile +
                    ": the same file as --input; a recording would overwrite the script "
                    "it plays";
            return false;
        }
    }
    if (!inputFile.empty()) {
        // The script loads before recording starts, so a bad script returns without starting the
        // recorder.
        std::unique_ptr<InputScript> script = InputScript::Load(inputFile, error);
        if (script == nullptr) {
            return false;
        }
        SetSource(std::move(script));
    }
    return recordFile.empty() || StartRecording(recordFile, error);
}

} // namespace engine
