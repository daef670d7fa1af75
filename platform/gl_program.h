// GPU programs compiled from GLSL ES 1.00 vertex and fragment text.
//
// Attributes are matched by name with the layout of the quad buffer being drawn;
// uniforms are matched by name with the values bound by the uniform-binding nodes
// above it (`MV` is the model-view matrix built by the transform nodes, `P` the
// projection). A program that fails to compile or link prints its log to stderr,
// reports ok() == false and draws nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class program {
public:
    ~program();
    program(const program&) = delete;
    program& operator=(const program&) = delete;

    bool ok() const { return name_ != 0; }
    const std::string& log() const { return log_; }
    const std::string& label() const { return label_; }

    // Reflection of the linked program, for the renderer.
    struct input {
        std::string name;
        int location = -1;
        unsigned type = 0;  // GL type enum
        int size = 1;
    };
    const std::vector<input>& attributes() const { return attributes_; }
    const std::vector<input>& uniforms() const { return uniforms_; }
    unsigned gl_name() const { return name_; }

    program(unsigned name, std::string log, std::string label);

private:
    unsigned name_ = 0;
    unsigned generation_ = 0;
    std::string log_, label_;
    std::vector<input> attributes_, uniforms_;
};

using program_ptr = std::shared_ptr<program>;

// `label` names the program in error messages.
program_ptr make_program(std::string_view vertex_text, std::string_view fragment_text,
                         std::string_view label = "program");

// The driver keeps its compiler's working data (megabytes with a software renderer)
// from the first compile on. The frame loop lets it go once a frame has drawn
// without compiling anything; the next compile builds it again.
// How many programs were compiled in this run.
unsigned long programs_compiled();
// Lets the compiler's data go, when something was compiled since it was last let go.
void release_shader_compiler();

}  // namespace vt
