#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;
class Value;

/// What a field reader needs while a data file is read: where it is (for errors), how to resolve
/// references, where the assets are. The scene loader derives from it; the defaults resolve nothing.
class ReadContext {
public:
    /// The parts of the first error, kept as values so a caller can tell the place without reading
    /// it back out of the message.
    struct Failure {
        std::string file;
        int line = 0;   ///< 0 = unknown
        int column = 0; ///< 0 = unknown
        std::string objectPath;
        std::string componentName;
        std::string fieldName;
        std::string message;
    };

    virtual ~ReadContext();

    /// nullptr when no object has that path.
    virtual GameObject* ResolveObject(std::string_view path);
    /// The first component of the registered type `typeName` (or a type derived from it) on the
    /// object at `path`; nullptr when there is none.
    virtual Component* ResolveComponent(std::string_view path, std::string_view typeName);
    virtual std::string GetAssetsDir() const;

    /// Records an error about the value `at` (the first one is kept) and returns false, so a
    /// reader can `return ctx.Fail(v, "expected a number, found a string");`.
    virtual bool Fail(const Value& at, std::string message);
    bool HasFailed() const { return failed; }
    /// "<file>:<line>:<column>: object "<path>", component <Type>, field <name>: <message>"
    /// (parts that are unknown are left out).
    const std::string& GetError() const { return error; }
    const Failure& GetFailure() const { return failure; }
    void ClearError();

    void SetFile(std::string value) { file = std::move(value); }
    void SetObjectPath(std::string value) { objectPath = std::move(value); }
    void SetComponentName(std::string value) { componentName = std::move(value); }
    void SetFieldName(std::string value) { fieldName = std::move(value); }
    const std::string& GetFile() const { return file; }
    const std::string& GetObjectPath() const { return objectPath; }
    const std::string& GetComponentName() const { return componentName; }
    const std::string& GetFieldName() const { return fieldName; }

protected:
    std::string file;
    std::string objectPath;
    std::string componentName;
    std::string fieldName;
    std::string error;
    Failure failure;
    bool failed = false;
};

} // namespace engine
