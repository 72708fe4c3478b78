// Data assets: objects with a field list stored as resources/<path>.json with a "class" member.
// Resources loads each once; OnEnable runs after its fields were read, OnDisable at unload.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace Engine {

class Asset : public Object {
  public:
    // The asset's editor-set fields, read from its JSON file.
    virtual void Fields(FieldVisitor&) {}
    // Checks what the fields alone cannot (a list that must not be empty, a value in range) after
    // they were read from `file`; throws DataError naming the file and the place.
    virtual void Validate(const std::string& /*file*/) const {}
    // After the fields were read (and after a live re-read).
    virtual void OnEnable() {}
    // Before the asset is dropped (process end or a reload replacing it).
    virtual void OnDisable() {}
    // The resource path it was loaded from ("" for assets made in code).
    const std::string& ResourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string p) { resourcePath_ = std::move(p); }

  private:
    std::string resourcePath_;
};

}  // namespace Engine
