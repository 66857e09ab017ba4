#pragma once

namespace tv {

/// Why a picture download ended without the picture. The control picks its notice by it.
enum class PictureDownloadFailure {
    None,
    NotConfigured,  ///< no server address or account in the build settings, or no picture
    TimedOut,       ///< a request sent nothing for too long, or ran past its whole limit
    Network,        ///< the connection failed or broke off
    Unauthorized,   ///< the server refused the account or the token
    BadReply,       ///< the listing was not what the protocol promises (or listed nothing)
    UnsafeName,     ///< a listed file name would have left the picture's folder
    Incomplete,     ///< a file arrived shorter than announced, or over its size cap
    Storage,        ///< a file or the flag could not be written
};

}  // namespace tv
