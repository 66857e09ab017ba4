#pragma once
#include <string>

namespace tv {

/// One file the picture server lists for a picture's area images.
struct ImageDataObject {
    std::string id;    ///< the server's file id
    std::string name;  ///< the file name to store it under
};

}  // namespace tv
