# The protections Debian's hardening build flags give, for every build but Debug. Each one is added only
# when the flags a packager passes do not already hold it, so dpkg-buildflags (or any other set)
# win where they say something; LINKAGE_HARDENING=OFF adds none at all.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

function(linkage_harden)
    set(optimised $<NOT:$<CONFIG:Debug>>)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    set(given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")

    if(NOT given MATCHES "_FORTIFY_SOURCE")
        # Needs optimisation; undefined first where the compiler predefines it.
        add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
    endif()
    foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "LINKAGE_HAS${flag}" supported)
        if(NOT given MATCHES "${flag}")
            check_cxx_compiler_flag(${flag} ${supported})
            if(${supported})
                add_compile_options($<${optimised}:${flag}>)
            endif()
        endif()
    endforeach()

    # Branch protection (BTI and return-address signing) is arm64's, as control-flow protection is
    # x86's; Clang for another processor takes the option with only a warning that it goes unused.
    if(NOT given MATCHES "-mbranch-protection")
        set(CMAKE_REQUIRED_FLAGS -Werror)
        check_cxx_compiler_flag(-mbranch-protection=standard LINKAGE_TAKES_BRANCH_PROTECTION)
        unset(CMAKE_REQUIRED_FLAGS)
        if(LINKAGE_TAKES_BRANCH_PROTECTION)
            add_compile_options($<${optimised}:-mbranch-protection=standard>)
        endif()
    endif()

    foreach(flag IN ITEMS -Wl,-z,relro -Wl,-z,now)
        if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "${flag}")
            add_link_options($<${optimised}:${flag}>)
        endif()
    endforeach()

    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON PARENT_SCOPE)
endfunction()
