/*
 * Passes type-erased records to and from JSON in the same mode both ways, with a new writer for
 * each text.
 */
#include "core/helpers/tavrik_serializer.h"

namespace tavrik {

void TavrikSerializer::ReadInto(std::string_view serializedData, RecordMember target) const {
    JsonReader::ReadText(serializedData, target, JsonMode::Standard, "JSON");
}

std::string TavrikSerializer::WriteOut(RecordMember value, Formatting formatting) const {
    JsonWriter writer(JsonMode::Standard);
    value.write(writer, value.address);
    return writer.Finish(formatting);
}

}  // namespace tavrik
