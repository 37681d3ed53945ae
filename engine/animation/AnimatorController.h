#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

/// The argument an animation event passes to its method, if any.
enum class AnimationEventArgument { None, Bool, Int, Float, String };

struct AnimationEventData {
    float time = 0.0f; ///< seconds of clip time
    std::string method;
    AnimationEventArgument argument = AnimationEventArgument::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct AnimatorStateData {
    std::string name;
    std::string clip;    ///< empty: the state plays no clip
    float length = 1.0f; ///< seconds of clip time, > 0
    bool loop = false;
    float speed = 1.0f; ///< >= 0
    std::string tag;
    std::vector<AnimationEventData> events; ///< sorted by time
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1; ///< index into AnimatorController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionData {
    static constexpr int kAnyState = -1;
    int from = kAnyState; ///< state index in the layer, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f; ///< normalised time of the source state
    float duration = 0.0f; ///< seconds (scaled by the animator's speed)
    /// Only for transitions from any state: may it start while its destination is already playing?
    bool canTransitionToSelf = true;
};

struct AnimatorLayerData {
    std::string name;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions; ///< in file order; any-state ones are tried first

    [[nodiscard]] int FindState(std::string_view stateName) const; ///< -1 when absent
};

/// A state machine description: parameters shared by every layer, and the layers.
/// Loaded from assets/animators/<name>.json; immutable once loaded and shared by animators.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerData> layers; ///< at least one

    [[nodiscard]] int FindParameter(std::string_view parameterName) const; ///< -1 when absent

    /// Parses the JSON text of a controller file. `fileName` only names the file in errors.
    /// Returns nullptr with `error` set ("animators/x.json: layers[0].states[1].length: ...").
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& fileName,
                                                     std::string& error);
    /// Reads <assetsDir>/<name>.json (name: "animators/granny"); the loader registered with Assets
    /// for the folder "animators". A controller without a "name" takes its file's.
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& name, const std::string& assetsDir,
                                                        std::string& error);
};

} // namespace engine
