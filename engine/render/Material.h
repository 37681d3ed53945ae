#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

/// Surface settings a renderer draws with: a shader name, a main colour and named colour and float
/// properties ("_EmissionColor", "_Multiplier"). Loaded from assets/materials/<name>.json and shared
/// by every renderer that names it; Renderer::GetMaterial() gives a renderer its own copy.
class Material : public std::enable_shared_from_this<Material> {
public:
    /// The main colour's property name: GetColor("_Color") is GetColor().
    static constexpr std::string_view kMainColor = "_Color";

    explicit Material(std::string name = "Material");

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetShader() const { return shader; }
    void SetShader(std::string value) { shader = std::move(value); }

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// An absent property reads as opaque black; setting one adds it.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    /// An absent property reads as 0; setting one adds it.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, Color, std::less<>>& GetColors() const { return colors; }
    const std::map<std::string, float, std::less<>>& GetFloats() const { return floats; }

    /// A copy with every property, named "<name> (Instance)".
    std::shared_ptr<Material> CreateInstance() const;

    /// Parses a material file's text; `file` names it in errors. nullptr with `error` set when invalid.
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& file,
                                           std::string& error);

private:
    std::string name;
    std::string shader = "Standard";
    Color color = Color::White();
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
};

} // namespace engine
