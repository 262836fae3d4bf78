/*
 * Finds by dynamic cast the AssetFieldReader behind a plain FieldReader, and fails at the node
 * when the reader is another kind.
 */
#include "engine/assets/asset_field_reader.h"

namespace Engine {

AssetFieldReader& AssetFieldReader::Of(FieldReader& reader, const JsonNode& node) {
    auto* assets = dynamic_cast<AssetFieldReader*>(&reader);
    if (assets == nullptr) {
        node.Fail("references to objects and resources are read from scene, template and data files only");
    }
    return *assets;
}

}  // namespace Engine
