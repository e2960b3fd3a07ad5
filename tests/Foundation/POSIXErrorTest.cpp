/*
 * Checks which code and message an error built from an errno value carries, and that it can be
 * caught as a standard system error. One extra value, for an unsuitable file type, has its own
 * message and must not equal ordinary error conditions.
 */
#include "Foundation/POSIXError.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

using beamwisp::POSIXError;

TEST(POSIXErrorTest, KeepsKnownCodesAndMapsUnknownOnesToEIO) {
    EXPECT_EQ(POSIXError(ENOENT).code().value(), ENOENT);
    EXPECT_STREQ(POSIXError(ENOENT).what(), "No such file or directory");
    EXPECT_EQ(POSIXError(100000).code().value(), EIO);
    // 0 means success in errno terms, so it becomes EIO and the exception still reports a failure.
    EXPECT_EQ(POSIXError(0).code().value(), EIO);
    EXPECT_NE(POSIXError(POSIXError::inappropriateFileType), POSIXError(79));
}

TEST(POSIXErrorTest, IsASystemErrorInTheGenericCategory) {
    try {
        throw POSIXError(ENOENT);
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        // Standard error categories are compared by address, so this must be the very same object.
        EXPECT_EQ(&error.code().category(), &std::generic_category());
    }
    const POSIXError inappropriate(POSIXError::inappropriateFileType);
    EXPECT_STREQ(inappropriate.what(), "Inappropriate file type or format");
    // No errno condition matches it, so no caller mistakes it for another failure.
    EXPECT_NE(inappropriate.code(), std::errc::inappropriate_io_control_operation);
    EXPECT_NE(inappropriate.code(), std::errc::io_error);
}
