# The page: the app built with the WebAssembly compiler, for a browser. ./run web configures it with the folders of the
# libraries that tools/web/libraries.sh built, and it makes tavrik.html, .js, .wasm and .data in bin/.
#
# What the page cannot have stays out: the server inside the app, the window and what the desktop offers (keyring,
# notification service, programs, the loopback listener of links), rooms over UDP and the video decoder. Their web
# forms live in folders named web/.

set(TAVRIK_WEB_LIBRARIES "" CACHE FILEPATH "The list of the page's library folders that tools/web/libraries.sh made")
if(NOT EXISTS "${TAVRIK_WEB_LIBRARIES}")
    message(FATAL_ERROR "The page is built by ./run web, which first builds its libraries.")
endif()
file(STRINGS "${TAVRIK_WEB_LIBRARIES}" library_lines)
foreach(line IN LISTS library_lines)
    string(REGEX MATCH "^([a-z]+)=(.*)$" matched "${line}")
    set(web_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(web_compile -fwasm-exceptions -nostdinc++ "SHELL:-isystem ${web_libcxx}/include/c++/v1")
add_compile_options(${web_compile} -Wall -Wextra -Werror -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers -Wno-deprecated-declarations "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
    -O2)

# The header-only libraries are the distribution's own, seen through a folder of their own so that nothing else of the
# system's headers is.
set(web_headers "${PROJECT_BINARY_DIR}/headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(header glm nlohmann stb tiny_gltf.h)
    file(CREATE_LINK "/usr/include/${header}" "${web_headers}/${header}" SYMBOLIC)
endforeach()

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE "${web_headers}" "${web_headers}/stb" "${web_fmt}/include" "${web_zlib}/include"
    "${web_zip}/include" "${web_png}/include" "${web_jpeg}/include" "${web_sodium}/include" "${web_icu}/include"
    "${web_pugixml}/include" "${web_bullet}/include/bullet" "${web_freetype}/include/freetype2"
    "${web_harfbuzz}/include/harfbuzz")
target_link_libraries(web_libraries INTERFACE
    "${web_zip}/lib/libzip.a" "${web_png}/lib/libpng16.a" "${web_jpeg}/lib/libturbojpeg.a"
    "${web_harfbuzz}/lib/libharfbuzz.a" "${web_freetype}/lib/libfreetype.a" "${web_zlib}/lib/libz.a"
    "${web_sodium}/lib/libsodium.a" "${web_icu}/lib/libicui18n.a" "${web_icu}/lib/libicuuc.a"
    "${web_icu}/lib/libicudata.a" "${web_pugixml}/lib/libpugixml.a" "${web_fmt}/lib/libfmt.a"
    "${web_bullet}/lib/libBulletDynamics.a" "${web_bullet}/lib/libBulletCollision.a"
    "${web_bullet}/lib/libLinearMath.a")

# The implementations of the header-only picture and model readers, which the desktop takes from shared libraries.
file(WRITE "${PROJECT_BINARY_DIR}/header_libraries.cpp"
    "#define STB_IMAGE_RESIZE_IMPLEMENTATION\n#include <stb/stb_image_resize.h>\n"
    "#define TINYGLTF_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n"
    "#include <tiny_gltf.h>\n")
add_library(web_header_libraries OBJECT "${PROJECT_BINARY_DIR}/header_libraries.cpp")
target_link_libraries(web_header_libraries PRIVATE web_libraries)
target_compile_options(web_header_libraries PRIVATE -w)

set(desktop_only
    "^src/engine/platform/window/"
    "^src/engine/render/gl/context\\.cpp$"
    "^src/engine/ui/text/system_fonts\\.cpp$"
    "^src/engine/render/video/video_(decoder|libraries)\\.cpp$"
    "^src/engine/net/(transfer|curl_library)\\.cpp$"
    "^src/engine/platform/shared_libraries\\.cpp$"
    "^src/engine/platform/desktop_socket\\.cpp$"
    "^src/hosted/rooms/enet_room_link\\.cpp$"
    "^src/hosted/rooms/wire/transport\\.cpp$"
    "^src/app/local_server_host\\.cpp$")
list(JOIN desktop_only "|" desktop_only)

tavrik_layer(base FOLDERS src/engine/math src/engine/io USES web_libraries)
tavrik_layer(wire FOLDERS src/hosted/rooms/wire EXCEPT "${desktop_only}" ABOVE base USES web_libraries)
tavrik_layer(engine FOLDERS src/engine EXCEPT "^src/engine/(math|io)/|${desktop_only}" ABOVE base USES web_libraries)
tavrik_layer(application FOLDERS src EXCEPT "^src/(engine|hosted/rooms/wire)/|${desktop_only}" ABOVE engine wire USES web_libraries)

# The page's data: what the app reads from its folders, laid out as beside the desktop's program.
set(TAVRIK_WEB_BAKED "" CACHE PATH "The desktop build's baked content, which the page carries")
set(web_link
    -O2 -fwasm-exceptions -nostdlib++
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sFETCH=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -lidbfs.js -lwebsocket.js -lopenal
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    "--shell-file=${PROJECT_SOURCE_DIR}/src/app/web/shell.html"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/tavrik/content"
    "SHELL:--preload-file ${TAVRIK_WEB_BAKED}@/tavrik/baked"
    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/icu@/tavrik/icu")
# The fonts that the page's text is set in (engine/ui/text/web/system_fonts.cpp), from the distribution's packages.
foreach(font opentype/inter/Inter-Regular.otf opentype/inter/Inter-Italic.otf opentype/inter/Inter-Medium.otf
        opentype/inter/Inter-SemiBold.otf opentype/inter/Inter-Bold.otf opentype/inter/Inter-BoldItalic.otf
        opentype/inter/Inter-Black.otf truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
        truetype/noto/NotoSans-Regular.ttf truetype/noto/NotoSans-Bold.ttf truetype/noto/NotoSansArabic-Regular.ttf
        truetype/noto/NotoSansHebrew-Regular.ttf truetype/noto/NotoSansSymbols2-Regular.ttf)
    get_filename_component(name "${font}" NAME)
    list(APPEND web_link "SHELL:--preload-file /usr/share/fonts/${font}@/tavrik/fonts/${name}")
endforeach()
# The text library's data, cut down to what the app reads of it.
file(GLOB web_icu_full "${web_icu}/share/icu/*/icudt*.dat")
get_filename_component(web_icu_folder "${web_icu_full}" DIRECTORY)
get_filename_component(web_icu_version "${web_icu_folder}" NAME)
get_filename_component(web_icu_name "${web_icu_full}" NAME)
set(web_icu_cut "${PROJECT_BINARY_DIR}/icu/${web_icu_version}/${web_icu_name}")
add_custom_command(OUTPUT "${web_icu_cut}"
    COMMAND bash "${PROJECT_SOURCE_DIR}/tools/web/icu_data.sh" "${web_icu_full}" "${web_icu_cut}"
    DEPENDS "${web_icu_full}" "${PROJECT_SOURCE_DIR}/tools/web/icu_data.sh"
    COMMENT "Cutting the text library's data for the page" VERBATIM)
add_custom_target(web_icu_data DEPENDS "${web_icu_cut}")

# The page carries the driver's listings too, which the browser tests and the bench read through its script.
add_executable(tavrik src/app/web/main.cpp tools/web/page_probe.cpp tools/drive/targets.cpp tools/drive/listings.cpp
    $<TARGET_OBJECTS:web_header_libraries>)
target_link_libraries(tavrik PRIVATE application "${web_libcxx}/lib/libc++.a" "${web_libcxx}/lib/libc++abi.a"
    "${web_libcxx}/lib/libunwind.a")
target_link_options(tavrik PRIVATE ${web_link})
add_dependencies(tavrik web_icu_data)
set_target_properties(tavrik PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/src/app/web/shell.html;${web_icu_cut}")
