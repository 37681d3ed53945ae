#include "engine/render/Material.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Value.h"
#include "engine/io/DataFile.h"

namespace engine {

namespace {

// A colour is [r, g, b] or [r, g, b, a], each a number (alpha defaults to 1).
bool ReadColor(const Value& v, Color& out, std::string& why) {
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) {
        why = "expected a colour [r, g, b] or [r, g, b, a], found " + v.Dump(-1);
        return false;
    }
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.Size(); ++i) {
        if (!v[i].IsNumber() || !std::isfinite(v[i].AsNumber())) {
            why = "expected a number for channel " + std::to_string(i) + ", found " + v[i].Dump(-1);
            return false;
        }
        c[i] = static_cast<float>(v[i].AsNumber());
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

std::shared_ptr<Material> FromFile(DataFile& data, std::string& error);

std::shared_ptr<Material> LoadMaterialFile(const std::string& name, const std::string& assetsDir, std::string& error) {
    DataFile data;
    data.Load(assetsDir + "/" + (name.rfind("materials/", 0) == 0 ? name : "materials/" + name) + ".json");
    return FromFile(data, error);
}

[[maybe_unused]] const bool kLoaderRegistered = (Assets::RegisterLoader<Material>("materials", &LoadMaterialFile), true);

} // namespace

Material::Material(std::string name_) : name(std::move(name_)) {}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) {
        return color;
    }
    const auto it = colors.find(property);
    return it == colors.end() ? Color::Black() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    const auto it = colors.find(property);
    if (it == colors.end()) {
        colors.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = floats.find(property);
    if (it == floats.end()) {
        floats.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

bool Material::HasProperty(std::string_view property) const {
    return property == kMainColor || colors.count(property) != 0 || floats.count(property) != 0;
}

std::shared_ptr<Material> Material::CreateInstance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& file, std::string& error) {
    DataFile data;
    data.Parse(text, file);
    return FromFile(data, error);
}

namespace {

std::shared_ptr<Material> FromFile(DataFile& data, std::string& error) {
    error.clear();
    const Value& root = data.GetRoot();
    if (!data.HasError() && !root.IsObject()) {
        data.Fail(root, std::string("expected an object, found ") + root.KindName());
    }
    if (data.HasError()) {
        error = data.GetError();
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::filesystem::path(data.GetPath()).stem().string());
    std::string why;
    const auto fail = [&](const Value& at, const std::string& place, const std::string& message) {
        data.Fail(at, place + ": " + message);
        error = data.GetError();
        return nullptr;
    };
    for (const auto& [key, value] : root.Members()) {
        if (key == "name" || key == "shader") {
            if (!value.IsString() || value.AsString().empty()) {
                return fail(value, key, "expected a non-empty string, found " + value.Dump(-1));
            }
            key == "name" ? material->SetName(value.AsString()) : material->SetShader(value.AsString());
        } else if (key == "color") {
            Color c;
            if (!ReadColor(value, c, why)) {
                return fail(value, key, why);
            }
            material->SetColor(c);
        } else if (key == "colors" || key == "floats") {
            if (!value.IsObject()) {
                return fail(value, key, "expected an object of named properties, found " + value.Dump(-1));
            }
            for (const auto& [property, v] : value.Members()) {
                const std::string place = key + "." + property;
                if (property.empty()) {
                    return fail(v, key, "a property needs a name");
                }
                if (key == "colors") {
                    Color c;
                    if (!ReadColor(v, c, why)) {
                        return fail(v, place, why);
                    }
                    material->SetColor(property, c);
                } else if (!v.IsNumber() || !std::isfinite(v.AsNumber())) {
                    return fail(v, place, "expected a number, found " + v.Dump(-1));
                } else {
                    material->SetFloat(property, static_cast<float>(v.AsNumber()));
                }
            }
        } else {
            return fail(value, key, "unknown key (name, shader, color, colors, floats)");
        }
    }
    return material;
}

} // namespace

} // namespace engine
