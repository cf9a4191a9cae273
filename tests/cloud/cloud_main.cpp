/*
 * Runs the cloud tests inside one shared environment, which GoogleTest then owns.
 */
#include <gtest/gtest.h>

#include "cloud_fixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new CloudTest::CloudEnvironment);
    return RUN_ALL_TESTS();
}
