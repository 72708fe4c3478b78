# The browser tests (tests/web) as one CTest test labelled "web", when the browser toolchain and
# the tests' driver are installed (scripts/setup web): it builds the site with scripts/web, which
# keeps its own build folders under build/web, and drives the test site in Chromium as a phone.
find_program(SLIDEFALL_EMCC emcc)
find_program(SLIDEFALL_CHROMIUM chromium)
if(SLIDEFALL_EMCC AND SLIDEFALL_CHROMIUM AND EXISTS ${PROJECT_SOURCE_DIR}/tests/web/node_modules/puppeteer-core)
  add_test(NAME web COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web --test)
  set_tests_properties(web PROPERTIES LABELS web TIMEOUT 1800
    ENVIRONMENT "SLIDEFALL_WEB_NO_SETUP=1;SLIDEFALL_CHROMIUM=${SLIDEFALL_CHROMIUM}")
else()
  message(STATUS "The browser toolchain is not installed: the browser tests are left out (scripts/setup web installs it)")
endif()
