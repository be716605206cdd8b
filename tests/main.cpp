#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests check log lines through sinks; the console stays readable unless asked for.
    if (!std::getenv("HEXPOP_TEST_LOG")) hx::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
