// The main of every test program: registers the program's types once, then runs GoogleTest.
#include <gtest/gtest.h>

#include "support/headless_app.h"
#include "support/register_types.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SlidefallTest::RegisterAllTypes();
    SlidefallTest::HeadlessApp::onFault = [](const std::string& message) {
        ADD_FAILURE() << message;
    };
    SlidefallTest::HeadlessApp::checkRedraw = true;
    return RUN_ALL_TESTS();
}
