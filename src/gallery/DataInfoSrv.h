#pragma once
#include <string>

namespace tv {

/// One file the picture server lists for a picture's texture archive category.
struct DataInfoSrv {
    std::string name;  ///< the file name to store it under
    std::string id;    ///< the server's file id
};

}  // namespace tv
