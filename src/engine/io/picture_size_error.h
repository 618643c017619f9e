#pragma once

#include "engine/io/io_error.h"

namespace tavrik {

/// A picture is larger than Picture::MaxSide.
class PictureSizeError : public IoError {
public:
    using IoError::IoError;
};

}  // namespace tavrik
