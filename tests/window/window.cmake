# The program in a real X11 window on a virtual screen (Xvfb), driven with xdotool and photographed with xwd.
find_package(X11)
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
if(X11_FOUND AND XVFB AND XDOTOOL)
    add_executable(window_send_close ${CMAKE_SOURCE_DIR}/tests/window/SendClose.cpp)
    target_link_libraries(window_send_close PRIVATE X11::X11)
    add_test(NAME window.click_resize_close
             COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window-test.sh $<TARGET_FILE:makeover>
                     ${CMAKE_BINARY_DIR}/assets $<TARGET_FILE:window_send_close> ${CMAKE_BINARY_DIR}/window-shots)
    # The X11 driver replaces the offscreen one of the other tests.
    set(window_environment ${TEST_ENVIRONMENT})
    list(FILTER window_environment EXCLUDE REGEX "^SDL_VIDEODRIVER=")
    set_tests_properties(window.click_resize_close PROPERTIES LABELS window ENVIRONMENT "${window_environment}")
else()
    message(WARNING "Xvfb, xdotool or the X11 headers are missing: the window test is left out (scripts/setup installs them)")
endif()
