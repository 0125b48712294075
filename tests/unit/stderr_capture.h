// Test helper: stderr captured for a scope.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Captures stderr for its life; an assertion that ends the test early still
// gives it back, so the next capture can start.
class StderrCapture {
public:
    StderrCapture() { ::testing::internal::CaptureStderr(); }
    ~StderrCapture() {
        if (!taken_) ::testing::internal::GetCapturedStderr();
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string take() {
        taken_ = true;
        return ::testing::internal::GetCapturedStderr();
    }

private:
    bool taken_ = false;
};
