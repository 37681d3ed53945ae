/*
 * Supplies the default lookups, which resolve nothing, and builds the error text for a failed
 * read. Fail combines the value's position with the file, object, component and field set
 * beforehand, and keeps the first error until ClearError.
 */
#include "engine/core/ReadContext.h"

#include "engine/core/Value.h"

namespace engine {

ReadContext::~ReadContext() = default;

GameObject* ReadContext::ResolveObject(std::string_view) {
    return nullptr;
}

Component* ReadContext::ResolveComponent(std::string_view, std::string_view) {
    return nullptr;
}

std::string ReadContext::GetAssetsDir() const {
    return "";
}

bool ReadContext::Fail(const Value& at, std::string message) {
    if (failed)
        return false;
    failed = true;
    failure = {file, at.line, at.line > 0 ? at.column : 0, objectPath, componentName, fieldName, message};
    std::string place = file;
    if (!place.empty() && at.line > 0) {
        place += ":" + std::to_string(at.line);
        if (at.column > 0)
            place += ":" + std::to_string(at.column);
    }
    // Joins the known parts with commas: with no object path, component Mover and field speed give
    // "component Mover, field speed".
    std::string where;
    auto add = [&](const std::string& part) {
        if (part.empty())
            return;
        if (!where.empty())
            where += ", ";
        where += part;
    };
    add(objectPath.empty() ? "" : "object \"" + objectPath + "\"");
    add(componentName.empty() ? "" : "component " + componentName);
    add(fieldName.empty() ? "" : "field " + fieldName);
    error.clear();
    if (!place.empty())
        error += place + ": ";
    if (!where.empty())
        error += where + ": ";
    error += message;
    return false;
}

// The file, object, component and field names stay set, so the next error still carries its place.
void ReadContext::ClearError() {
    failed = false;
    error.clear();
    failure = {};
}

} // namespace engine
