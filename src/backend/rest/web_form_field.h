#pragma once

#include <string>
#include <vector>

#include "engine/net/http.h"

namespace tavrik {

/// The member's name is the HTTP method.
enum class RequestMethod { POST, GET, PUT, PATCH };

/// One field of a form or of a query. One without a name is left out of a form.
struct WebFormField {
    static WebFormField File(std::string name, std::string bytes, std::string fileName, std::string mimeType);

    std::string fieldName;
    std::string fieldValue;
    std::string fieldValueBinary;  ///< Unless it is empty, the field is a file.
    std::string binaryFileName;
    std::string binaryFileType;

    bool IsBinary() const { return !fieldValueBinary.empty(); }
    std::string ToText() const { return "[fieldName = " + fieldName + "; fieldValue = " + fieldValue + "]"; }
    /// Adds to the value, if that is a whole number.
    WebFormField operator+(int amount) const;
};

using WebForm = std::vector<WebFormField>;

std::vector<HttpFormField> ToHttpForm(WebForm fields);
/// Appends "name=value&" for each field.
std::string WithQueryString(std::string url, const WebForm& fields);

}  // namespace tavrik
