# What `cmake --install` gives: the library, the reference host it runs in, their headers and message
# catalogs, the example program, and a CMake package:
#
#     find_package(KOVTTRSModel REQUIRED)
#     target_link_libraries(client PRIVATE KOVTTRSModel::kov_host)    # the host; the library is loaded
#     ... "$<TARGET_FILE:KOVTTRSModel::KOVTTRSModel>" is the file to load

include(CMakePackageConfigHelpers)

set(KOV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/KOVTTRSModel)
set(KOV_INSTALL_PACKAGEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/KOVTTRSModel)

# The layers find one another, and the program finds them, wherever the tree is installed.
set(CMAKE_INSTALL_RPATH $ORIGIN $ORIGIN/../${CMAKE_INSTALL_LIBDIR})

function(kov_install_package)
    get_target_property(host_layers kov_host INTERFACE_LINK_LIBRARIES)
    install(TARGETS KOVTTRSModel kov_host ${host_layers} EXPORT KOVTTRSModelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${KOV_INSTALL_INCLUDEDIR})
    install(TARGETS ttrs-inspect RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Beside the host's geometry, which loads it from there.
    install(TARGETS kov_step_structure kov_modeling kov_shape_tools LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

    # One folder of headers: the library's and the host's file names are all distinct.
    file(GLOB_RECURSE library_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/KOVTTRSModel/*.h)
    file(GLOB host_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*/include/*.h)
    install(FILES ${library_headers} ${host_headers} DESTINATION ${KOV_INSTALL_INCLUDEDIR})
    install(DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${KOV_CATALOG_FOLDER}/
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/${KOV_CATALOG_FOLDER})

    install(EXPORT KOVTTRSModelTargets NAMESPACE KOVTTRSModel:: DESTINATION ${KOV_INSTALL_PACKAGEDIR})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/KOVTTRSModelConfig.cmake
        CONTENT "include(\${CMAKE_CURRENT_LIST_DIR}/KOVTTRSModelTargets.cmake)\n" @ONLY)
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/KOVTTRSModelConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/KOVTTRSModelConfig.cmake
        ${PROJECT_BINARY_DIR}/KOVTTRSModelConfigVersion.cmake DESTINATION ${KOV_INSTALL_PACKAGEDIR})
endfunction()
