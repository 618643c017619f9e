/*
 * Makes form fields and turns a list of them, in order, into the parts of an HTTP form or into a
 * query string.
 */
#include "backend/rest/web_form_field.h"

#include "engine/io/text.h"

namespace tavrik {

// With empty bytes the field does not count as binary, and ToHttpForm sends it as a plain field.
WebFormField WebFormField::File(std::string name, std::string bytes, std::string fileName, std::string mimeType) {
    return {std::move(name), "", std::move(bytes), std::move(fileName), std::move(mimeType)};
}

WebFormField WebFormField::operator+(int amount) const {
    WebFormField sum = *this;
    if (const auto number = ParseInt(fieldValue)) {
        // Widened to 64 bits before adding, so 2147483647 plus 1 gives "2147483648" instead of
        // overflowing.
        sum.fieldValue = std::to_string(std::int64_t{*number} + amount);
    }
    return sum;
}

std::vector<HttpFormField> ToHttpForm(WebForm fields) {
    std::vector<HttpFormField> form;
    for (WebFormField& field : fields) {
        if (field.fieldName.empty()) {
            continue;
        }
        if (field.IsBinary()) {
            // The list is this function's own, so the bytes can be moved out. A file without a
            // file name goes under the field's name.
            form.push_back({field.fieldName, std::move(field.fieldValueBinary),
                            field.binaryFileName.empty() ? field.fieldName : field.binaryFileName,
                            field.binaryFileType});
        } else {
            form.push_back({field.fieldName, field.fieldValue});
        }
    }
    return form;
}

std::string WithQueryString(std::string url, const WebForm& fields) {
    if (!fields.empty()) {
        // With a=1, "p" becomes "p?a=1&" and "p?k=3" becomes "p?k=3&a=1&".
        url += Contains(url, "?") ? '&' : '?';
    }
    for (const WebFormField& field : fields) {
        url += UrlEscape(field.fieldName) + '=' + UrlEscape(field.fieldValue) + '&';
    }
    return url;
}

}  // namespace tavrik
