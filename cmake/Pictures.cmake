# tintalo_pictures(TARGET GROUP NAME...): the pictures data/pictures/NAME.png built into TARGET
# as the resources :/pictures/NAME.png, one resource file per group.
function(tintalo_pictures target group)
    set(files "")
    foreach(name ${ARGN})
        list(APPEND files ${PROJECT_SOURCE_DIR}/data/pictures/${name}.png)
    endforeach()
    qt_add_resources(${target} ${target}_${group} PREFIX /pictures
        BASE ${PROJECT_SOURCE_DIR}/data/pictures FILES ${files})
endfunction()
