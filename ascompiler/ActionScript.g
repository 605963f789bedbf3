// ActionScript 1 lexer and parser. The antlr tool turns this file into ActionScriptParser and
// ActionScriptLexer at build time. Token numbers come from ActionScriptVocabTokenTypes.txt so
// that the parser, the lexer and the code generator agree on them.

header "post_include_hpp" {
#include "ascompiler/NestingTooDeepException.h"
#include "ascompiler/SyntaxNode.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
}

options {
    language = "Cpp";
    namespace = "quillora";
    namespaceStd = "std";
    namespaceAntlr = "antlr";
    genHashLines = false;
}

class ActionScriptParser extends Parser;
options {
    importVocab = ActionScriptVocab;
    exportVocab = ActionScript;
    k = 2;
    buildAST = false;
    defaultErrorHandler = false;
}

{
public:
    // Statements and expressions nest at most this deep: the recursive descent must not run
    // out of stack on a hostile script.
    static constexpr int maxNestingDepth = 200;
    // Operator chains such as a + b + c build their trees in a loop, one level per operator,
    // so they are bounded separately: the code generator and the node destructor walk the tree
    // recursively.
    static constexpr int maxTreeHeight = 1000;

    // The parser counts the tokens it consumes so that trial parses can be remembered by
    // position; mark and rewind keep that count in step with the token buffer. (These override
    // the runtime's; the keyword is left out because the generated members lack it.)
    void consume()
    {
        ++tokenIndex_;
        antlr::LLkParser::consume();
    }
    unsigned int mark()
    {
        markedIndices_.push_back(tokenIndex_);
        return antlr::LLkParser::mark();
    }
    void rewind(unsigned int position)
    {
        tokenIndex_ = markedIndices_.back();
        markedIndices_.pop_back();
        antlr::LLkParser::rewind(position);
    }

private:
    static constexpr int openBrace = 4; // the "{" token
    static constexpr int closeBrace = 10; // the "}" token

    // Counts one level of nesting for as long as a rule runs, unwinding with exceptions too
    // (a failed trial parse goes on with the next alternative).
    class NestingGuard {
    public:
        explicit NestingGuard(ActionScriptParser& parser) : parser_(parser)
        {
            if (parser_.nesting_ >= maxNestingDepth) {
                parser_.tooDeep("script nested more than " + std::to_string(maxNestingDepth) +
                                    " levels deep",
                                parser_.LT(1));
            }
            ++parser_.nesting_;
        }
        ~NestingGuard() { --parser_.nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        ActionScriptParser& parser_;
    };

    // Tracks the height of the tree that an operator loop builds, left operand first.
    class ChainHeight {
    public:
        explicit ChainHeight(ActionScriptParser& parser) : parser_(parser) {}

        // Before left and right are joined under the operator at.
        void join(const SyntaxNode* left, const SyntaxNode* right, const antlr::RefToken& at)
        {
            start(left);
            height_ = std::max(height_, treeHeight(right)) + 1;
            check(at);
        }
        // Before operand is wrapped by the postfix operator at.
        void wrap(const SyntaxNode* operand, const antlr::RefToken& at)
        {
            start(operand);
            height_ += 1;
            check(at);
        }

    private:
        void start(const SyntaxNode* first)
        {
            if (height_ == 0) {
                height_ = treeHeight(first);
            }
        }
        void check(const antlr::RefToken& at) const
        {
            if (parser_.nesting_ + height_ > maxTreeHeight) {
                parser_.tooDeep("expression nested more than " + std::to_string(maxTreeHeight) +
                                    " levels deep",
                                at);
            }
        }

        ActionScriptParser& parser_;
        int height_ = 0;
    };

    [[noreturn]] void tooDeep(const std::string& message, const antlr::RefToken& at)
    {
        throw NestingTooDeepException(message, getFilename(), at->getLine(), at->getColumn());
    }

    // Number of nodes on the longest path from node down to a leaf. Walks without recursion.
    static int treeHeight(const SyntaxNode* node)
    {
        int height = 0;
        std::vector<std::pair<const SyntaxNode*, int>> pending{{node, 1}};
        while (!pending.empty()) {
            const auto [current, depth] = pending.back();
            pending.pop_back();
            height = std::max(height, depth);
            for (uint32_t i = 0; i < current->getChildCount(); ++i) {
                pending.emplace_back(current->getChild(i), depth + 1);
            }
        }
        return height;
    }

    // Does the "{" ahead open a block, i.e. does a statement follow it? Tried as a trial parse.
    // Blocks nested in blocks would repeat the trial at every level of every trial, which grows
    // exponentially with the depth; the answer for a position never changes, so it is kept.
    // (Together with skipKnownBlock this keeps the whole parse linear in the script's length.)
    bool braceOpensBlock()
    {
        const auto known = blockTrials_.find(tokenIndex_);
        if (known != blockTrials_.end()) {
            return known->second;
        }
        const long start = tokenIndex_;
        bool opens = true;
        const unsigned int marker = mark();
        ++inputState->guessing;
        try {
            match(openBrace);
            // An empty "{}" where a statement stands is an empty block, not an object
            // literal missing its semicolon: "if (a) {} else ..." and "for (;;) {}".
            if (LA(1) != closeBrace) {
                statement();
            }
        } catch (NestingTooDeepException&) {
            --inputState->guessing;
            rewind(marker);
            throw;
        } catch (antlr::RecognitionException&) {
            opens = false;
        } catch (...) {
            --inputState->guessing;
            rewind(marker);
            throw;
        }
        --inputState->guessing;
        rewind(marker);
        blockTrials_.emplace(start, opens);
        return opens;
    }

    // Remembers where a block that a trial parse went through ends (just after its "}"), so
    // that later trials step over its statements instead of going through them once more for
    // every enclosing level.
    class BlockExtent {
    public:
        explicit BlockExtent(ActionScriptParser& parser)
            : parser_(parser), start_(parser.tokenIndex_), exceptions_(std::uncaught_exceptions())
        {
        }
        ~BlockExtent()
        {
            if (parser_.inputState->guessing > 0 && std::uncaught_exceptions() == exceptions_) {
                parser_.blockEnds_.emplace(start_, parser_.tokenIndex_);
            }
        }
        BlockExtent(const BlockExtent&) = delete;
        BlockExtent& operator=(const BlockExtent&) = delete;

    private:
        ActionScriptParser& parser_;
        const long start_;
        const int exceptions_;
    };

    // In a trial parse, the statements of a block already gone through are stepped over,
    // up to its closing brace; the trial only asks whether the tokens parse, and they did.
    // Called right after the "{". Always true: it serves as a predicate only so that it runs in
    // trial parses too, where actions do not.
    bool stepOverKnownBody()
    {
        if (inputState->guessing == 0) {
            return true;
        }
        const auto known = blockEnds_.find(tokenIndex_ - 1);
        if (known != blockEnds_.end()) {
            while (tokenIndex_ < known->second - 1) {
                consume();
            }
        }
        return true;
    }

    // A member chain names its calls: f(...) becomes a call of f, a.m(...) a method call of m.
    // Then a chain of one node is that node alone.
    static SyntaxNodePtr nameCallsInChain(SyntaxNodePtr chain)
    {
        for (uint32_t i = 0; chain->getChildCount() >= 1 && i < chain->getChildCount() - 1; ++i) {
            SyntaxNode* a = chain->getChild(i);
            SyntaxNode* b = chain->getChild(i + 1);
            if (a->getNodeKind() == SyntaxNodeKind::Identifier &&
                b->getNodeKind() == SyntaxNodeKind::Function) {
                b->setText(a->getText());
                chain->removeChild(i);
            } else if (a->getNodeKind() == SyntaxNodeKind::Attribute &&
                       b->getNodeKind() == SyntaxNodeKind::Function) {
                a->setNodeKind(SyntaxNodeKind::NoOp);
                b->setNodeKind(SyntaxNodeKind::Method);
                b->setText(a->getText());
            }
        }
        if (chain->getChildCount() == 1) {
            return chain->removeChild(0);
        }
        return chain;
    }

    // A list of one element is that element alone.
    static SyntaxNodePtr unwrapSingle(SyntaxNodePtr list)
    {
        if (list->getChildCount() == 1) {
            return list->removeChild(0);
        }
        return list;
    }

    static SyntaxNodePtr withChild(SyntaxNodePtr node, SyntaxNodePtr child)
    {
        node->addChild(std::move(child));
        return node;
    }

    static std::string withoutQuotes(const std::string& literal)
    {
        return literal.substr(1, literal.size() - 2);
    }

    int nesting_ = 0;
    long tokenIndex_ = 0;
    std::vector<long> markedIndices_;
    std::unordered_map<long, bool> blockTrials_;
    std::unordered_map<long, long> blockEnds_;
}

// ---------------------------------------------------------------------------------------------
// Statements

program returns [SyntaxNodePtr root]
{
    SyntaxNodePtr s;
}
    :   { root = makeNode(SyntaxNodeKind::Array); }
        (   s=statement
            {
                const int32_t kind = s->getNodeKind();
                root->addChild(std::move(s));
                // The last handler decides what the script is attached to.
                if (kind == SyntaxNodeKind::OnClipEvent) {
                    root->setNodeKind(SyntaxNodeKind::MovieClip);
                } else if (kind == SyntaxNodeKind::On) {
                    root->setNodeKind(SyntaxNodeKind::Button);
                }
            }
        )*
        {
            // Whatever cannot begin a statement must not be dropped silently.
            if (LA(1) != antlr::Token::EOF_TYPE) {
                throw antlr::NoViableAltException(LT(1), getFilename());
            }
        }
    ;

statement returns [SyntaxNodePtr n]
{
    NestingGuard nesting(*this);
}
    :   n=ifStatement
    |   n=withStatement
    |   n=whileStatement
    |   n=doWhileStatement
    |   n=forStatement
    |   n=onClipEventHandler
    |   n=onHandler
    |   n=breakStatement
    |   n=continueStatement
    |   n=returnStatement
    |   { braceOpensBlock() }? n=block
    |   ( "function" IDENTIFIER )=> n=functionDefinition
    |   n=expressionStatement
    ;

block returns [SyntaxNodePtr n]
{
    BlockExtent extent(*this);
    SyntaxNodePtr s;
}
    :   "{" { n = makeNode(SyntaxNodeKind::List); }
        { stepOverKnownBody() }?
        ( s=statement { n->addChild(std::move(s)); } )*
        "}"
    ;

ifStatement returns [SyntaxNodePtr n]
{
    SyntaxNodePtr condition, thenPart, elsePart;
}
    :   "if" "(" condition=conditionalExpression ")" thenPart=statement
        (   ( "else" )=> "else" elsePart=statement
        |
        )
        {
            n = makeNode(SyntaxNodeKind::If);
            n->addChild(std::move(condition));
            n->addChild(std::move(thenPart));
            if (elsePart) {
                n->addChild(std::move(elsePart));
            }
        }
    ;

withStatement returns [SyntaxNodePtr n]
{
    SyntaxNodePtr object, body;
}
    :   "with" "(" object=conditionalExpression ")" body=statement
        { n = makeBinaryNode(SyntaxNodeKind::With, std::move(object), std::move(body)); }
    ;

whileStatement returns [SyntaxNodePtr n]
{
    SyntaxNodePtr condition, body;
}
    :   "while" "(" condition=conditionalExpression ")" body=statement
        { n = makeBinaryNode(SyntaxNodeKind::While, std::move(condition), std::move(body)); }
    ;

doWhileStatement returns [SyntaxNodePtr n]
{
    SyntaxNodePtr body, condition;
}
    :   "do" body=statement "while" "(" condition=conditionalExpression ")" ";"
        { n = makeBinaryNode(SyntaxNodeKind::DoWhile, std::move(body), std::move(condition)); }
    ;

forStatement returns [SyntaxNodePtr n]
{
    SyntaxNodePtr init, condition, update, variable, object, body;
}
    :   "for" "("
        (   ( init=assignmentList )? ";" ( condition=conditionalExpression )? ";"
            ( update=assignmentList )?
            {
                // Always four children: a missing clause is a NoOp.
                n = makeNode(SyntaxNodeKind::For);
                n->addChild(init ? std::move(init) : makeNode(SyntaxNodeKind::NoOp));
                n->addChild(condition ? std::move(condition) : makeNode(SyntaxNodeKind::NoOp));
                n->addChild(update ? std::move(update) : makeNode(SyntaxNodeKind::NoOp));
            }
        |   variable=atom "in" object=conditionalExpression
            { n = makeBinaryNode(SyntaxNodeKind::ForIn, std::move(variable), std::move(object)); }
        )
        ")" body=statement
        { n->addChild(std::move(body)); }
    ;

breakStatement returns [SyntaxNodePtr n]
    :   "break" ";" { n = makeNode(SyntaxNodeKind::Break); }
    ;

continueStatement returns [SyntaxNodePtr n]
    :   "continue" ";" { n = makeNode(SyntaxNodeKind::Continue); }
    ;

returnStatement returns [SyntaxNodePtr n]
{
    SyntaxNodePtr value;
}
    :   "return" ( value=conditionalExpression )? ";"
        {
            n = makeNode(SyntaxNodeKind::Return);
            if (value) {
                n->addChild(std::move(value));
            }
        }
    ;

functionDefinition returns [SyntaxNodePtr n]
{
    SyntaxNodePtr parameters, body;
}
    :   "function" name:IDENTIFIER "(" ( parameters=expressionList )? ")" body=block
        {
            n = makeTextNode(SyntaxNodeKind::DefineFunction, name->getText());
            if (parameters) {
                n->addChild(std::move(parameters));
            }
            n->addChild(std::move(body));
        }
    ;

onClipEventHandler returns [SyntaxNodePtr n]
{
    SyntaxNodePtr event, body;
}
    :   "onClipEvent" { n = makeNode(SyntaxNodeKind::OnClipEvent); }
        "(" event=atom { n->addChild(std::move(event)); }
        ( "," event=atom { n->addChild(std::move(event)); } )*
        ")" body=statement
        { n->addChild(std::move(body)); }
    ;

onHandler returns [SyntaxNodePtr n]
{
    SyntaxNodePtr event, body;
}
    :   "on" { n = makeNode(SyntaxNodeKind::On); }
        "(" event=buttonEvent { n->addChild(std::move(event)); }
        ( "," event=buttonEvent { n->addChild(std::move(event)); } )*
        ")" body=statement
        { n->addChild(std::move(body)); }
    ;

// "keyPress" only introduces the key; the key's atom is the event.
buttonEvent returns [SyntaxNodePtr n]
    :   ( "keyPress" )? n=atom
    ;

expressionStatement returns [SyntaxNodePtr n]
    :   ( n=assignmentList )? ";"
        {
            if (!n) {
                n = makeNode(SyntaxNodeKind::NoOp);
            }
        }
    ;

// ---------------------------------------------------------------------------------------------
// Expressions

assignmentList returns [SyntaxNodePtr n]
{
    SyntaxNodePtr e;
}
    :   e=assignmentExpression
        { n = withChild(makeNode(SyntaxNodeKind::ExpressionList), std::move(e)); }
        ( "," e=assignmentExpression { n->addChild(std::move(e)); } )*
        { n = unwrapSingle(std::move(n)); }
    ;

expressionList returns [SyntaxNodePtr n]
{
    SyntaxNodePtr e;
}
    :   e=conditionalExpression
        { n = withChild(makeNode(SyntaxNodeKind::List), std::move(e)); }
        ( "," e=conditionalExpression { n->addChild(std::move(e)); } )*
        { n = unwrapSingle(std::move(n)); }
    ;

assignmentExpression returns [SyntaxNodePtr n]
{
    NestingGuard nesting(*this);
    bool declares = false;
    int32_t kind = 0;
    SyntaxNodePtr value;
}
    :   ( "var" { declares = true; } )?
        n=conditionalExpression
        {
            if (declares) {
                n->setNodeKind(SyntaxNodeKind::DefineVariable);
            }
        }
        (   { kind = LA(1) + (SyntaxNodeKind::Assign - ASSIGN); }
            (   ASSIGN | ASSIGN_ADD | ASSIGN_SUB | ASSIGN_MUL | ASSIGN_DIV | ASSIGN_MOD
            |   ASSIGN_LSL | ASSIGN_ASR | ASSIGN_LSR | ASSIGN_AND | ASSIGN_OR | ASSIGN_XOR
            )
            value=assignmentExpression
            { n = makeBinaryNode(kind, std::move(n), std::move(value)); }
        )?
    ;

conditionalExpression returns [SyntaxNodePtr n]
{
    NestingGuard nesting(*this);
    SyntaxNodePtr thenValue, elseValue;
}
    :   n=logicalOrExpression
        (   "?" thenValue=assignmentExpression ":" elseValue=conditionalExpression
            {
                SyntaxNodePtr condition = std::move(n);
                n = makeNode(SyntaxNodeKind::Conditional);
                n->addChild(std::move(condition));
                n->addChild(std::move(thenValue));
                n->addChild(std::move(elseValue));
            }
        )?
    ;

logicalOrExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
}
    :   n=logicalAndExpression
        (   { op = LT(1); } LOGICAL_OR right=logicalAndExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(SyntaxNodeKind::LogicalOr, std::move(n), std::move(right));
            }
        )*
    ;

logicalAndExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
}
    :   n=bitwiseOrExpression
        (   { op = LT(1); } LOGICAL_AND right=bitwiseOrExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(SyntaxNodeKind::LogicalAnd, std::move(n), std::move(right));
            }
        )*
    ;

bitwiseOrExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
}
    :   n=bitwiseXorExpression
        (   { op = LT(1); } BIT_OR right=bitwiseXorExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(SyntaxNodeKind::BitOr, std::move(n), std::move(right));
            }
        )*
    ;

bitwiseXorExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
}
    :   n=bitwiseAndExpression
        (   { op = LT(1); } BIT_XOR right=bitwiseAndExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(SyntaxNodeKind::BitXor, std::move(n), std::move(right));
            }
        )*
    ;

bitwiseAndExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
}
    :   n=equalityExpression
        (   { op = LT(1); } BIT_AND right=equalityExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(SyntaxNodeKind::BitAnd, std::move(n), std::move(right));
            }
        )*
    ;

equalityExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
    int32_t kind = 0;
}
    :   n=relationalExpression
        (   { op = LT(1); }
            (   EQ { kind = SyntaxNodeKind::Equal; }
            |   NE { kind = SyntaxNodeKind::NotEqual; }
            )
            right=relationalExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(kind, std::move(n), std::move(right));
            }
        )*
    ;

relationalExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
    int32_t kind = 0;
}
    :   n=instanceofExpression
        (   { op = LT(1); }
            (   LTHAN { kind = SyntaxNodeKind::Less; }
            |   GTHAN { kind = SyntaxNodeKind::Greater; }
            |   LTE { kind = SyntaxNodeKind::LessEqual; }
            |   GTE { kind = SyntaxNodeKind::GreaterEqual; }
            )
            right=instanceofExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(kind, std::move(n), std::move(right));
            }
        )*
    ;

instanceofExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
}
    :   n=shiftExpression
        (   { op = LT(1); } "instanceof" right=shiftExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(SyntaxNodeKind::Instanceof, std::move(n), std::move(right));
            }
        )*
    ;

shiftExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
    int32_t kind = 0;
}
    :   n=additiveExpression
        (   { op = LT(1); }
            (   LSL { kind = SyntaxNodeKind::ShiftLeft; }
            |   ASR { kind = SyntaxNodeKind::ShiftRight; }
            |   LSR { kind = SyntaxNodeKind::ShiftRightUnsigned; }
            )
            right=additiveExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(kind, std::move(n), std::move(right));
            }
        )*
    ;

additiveExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
    int32_t kind = 0;
}
    :   n=multiplicativeExpression
        (   { op = LT(1); }
            (   PLUS { kind = SyntaxNodeKind::Add; }
            |   MINUS { kind = SyntaxNodeKind::Subtract; }
            )
            right=multiplicativeExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(kind, std::move(n), std::move(right));
            }
        )*
    ;

multiplicativeExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr right;
    ChainHeight chain(*this);
    antlr::RefToken op;
    int32_t kind = 0;
}
    :   n=unaryExpression
        (   { op = LT(1); }
            (   MULTIPLY { kind = SyntaxNodeKind::Multiply; }
            |   DIVIDE { kind = SyntaxNodeKind::Divide; }
            |   MOD { kind = SyntaxNodeKind::Modulo; }
            )
            right=unaryExpression
            {
                chain.join(n.get(), right.get(), op);
                n = makeBinaryNode(kind, std::move(n), std::move(right));
            }
        )*
    ;

// A prefix increment takes a member expression: no further prefix or postfix operator.
unaryExpression returns [SyntaxNodePtr n]
{
    NestingGuard nesting(*this);
    SyntaxNodePtr operand;
}
    :   PLUS operand=unaryExpression
        { n = withChild(makeNode(SyntaxNodeKind::UnaryPlus), std::move(operand)); }
    |   MINUS operand=unaryExpression
        { n = withChild(makeNode(SyntaxNodeKind::UnaryMinus), std::move(operand)); }
    |   BIT_NOT operand=unaryExpression
        { n = withChild(makeNode(SyntaxNodeKind::BitNot), std::move(operand)); }
    |   LOGICAL_NOT operand=unaryExpression
        { n = withChild(makeNode(SyntaxNodeKind::LogicalNot), std::move(operand)); }
    |   "delete" operand=unaryExpression
        { n = withChild(makeNode(SyntaxNodeKind::Delete), std::move(operand)); }
    |   INC operand=memberExpression
        { n = withChild(makeNode(SyntaxNodeKind::PreIncrement), std::move(operand)); }
    |   DEC operand=memberExpression
        { n = withChild(makeNode(SyntaxNodeKind::PreDecrement), std::move(operand)); }
    |   n=postfixExpression
    ;

postfixExpression returns [SyntaxNodePtr n]
{
    ChainHeight chain(*this);
}
    :   n=memberExpression
        (   { chain.wrap(n.get(), LT(1)); }
            (   INC { n = withChild(makeNode(SyntaxNodeKind::PostIncrement), std::move(n)); }
            |   DEC { n = withChild(makeNode(SyntaxNodeKind::PostDecrement), std::move(n)); }
            )
        )*
    ;

memberExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr part;
}
    :   part=primaryExpression
        { n = withChild(makeNode(SyntaxNodeKind::Value), std::move(part)); }
        ( part=memberSuffix { n->addChild(std::move(part)); } )*
        { n = nameCallsInChain(std::move(n)); }
    ;

memberSuffix returns [SyntaxNodePtr n]
{
    SyntaxNodePtr index;
}
    :   n=callArguments
    |   "[" index=conditionalExpression "]"
        { n = withChild(makeNode(SyntaxNodeKind::Subscript), std::move(index)); }
    |   "." n=atom { n->setNodeKind(SyntaxNodeKind::Attribute); }
    |   "." n=callArguments { n->setNodeKind(SyntaxNodeKind::Method); }
    ;

callArguments returns [SyntaxNodePtr n]
{
    SyntaxNodePtr argument;
}
    :   "(" { n = makeNode(SyntaxNodeKind::Function); }
        (   argument=conditionalExpression { n->addChild(std::move(argument)); }
            ( "," argument=conditionalExpression { n->addChild(std::move(argument)); } )*
        )?
        ")"
    ;

primaryExpression returns [SyntaxNodePtr n]
    :   n=objectLiteral
    |   n=functionExpression
    |   n=atom
    |   "(" n=conditionalExpression ")"
    |   n=arrayLiteral
    |   n=newExpression
    ;

atom returns [SyntaxNodePtr n]
    :   name:IDENTIFIER { n = makeTextNode(SyntaxNodeKind::Identifier, name->getText()); }
    |   number:NUMERIC_LITERAL { n = makeTextNode(SyntaxNodeKind::Number, number->getText()); }
    |   text:STRING_LITERAL
        { n = makeTextNode(SyntaxNodeKind::String, withoutQuotes(text->getText())); }
    |   quoted:QUOTED_LITERAL
        { n = makeTextNode(SyntaxNodeKind::String, withoutQuotes(quoted->getText())); }
    ;

objectLiteral returns [SyntaxNodePtr n]
{
    SyntaxNodePtr property;
}
    :   "{" property=objectProperty
        { n = withChild(makeNode(SyntaxNodeKind::DefineObject), std::move(property)); }
        ( "," property=objectProperty { n->addChild(std::move(property)); } )*
        "}"
    ;

objectProperty returns [SyntaxNodePtr n]
{
    SyntaxNodePtr name, value;
}
    :   name=atom ":" value=conditionalExpression
        { n = makeBinaryNode(SyntaxNodeKind::DefineAttribute, std::move(name), std::move(value)); }
    ;

arrayLiteral returns [SyntaxNodePtr n]
{
    SyntaxNodePtr element;
}
    :   "[" { n = makeNode(SyntaxNodeKind::DefineArray); }
        (   element=conditionalExpression { n->addChild(std::move(element)); }
            ( "," element=conditionalExpression { n->addChild(std::move(element)); } )*
        )?
        "]"
    ;

newExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr argument;
}
    :   "new" name:IDENTIFIER { n = makeTextNode(SyntaxNodeKind::NewObject, name->getText()); }
        "("
        (   argument=conditionalExpression { n->addChild(std::move(argument)); }
            ( "," argument=conditionalExpression { n->addChild(std::move(argument)); } )*
        )?
        ")"
    ;

functionExpression returns [SyntaxNodePtr n]
{
    SyntaxNodePtr parameters, body;
}
    :   "function" "(" ( parameters=expressionList )? ")" body=block
        {
            n = makeNode(SyntaxNodeKind::DefineMethod);
            if (parameters) {
                n->addChild(std::move(parameters));
            }
            n->addChild(std::move(body));
        }
    ;

// =============================================================================================

class ActionScriptLexer extends Lexer;
options {
    importVocab = ActionScriptVocab;
    exportVocab = ActionScript;
    k = 4;
    charVocabulary = '\3'..'\377';
    caseSensitive = true;
    caseSensitiveLiterals = true;
    testLiterals = true;
    defaultErrorHandler = false;
}

WS
    :   (   ' '
        |   '\t'
        |   '\f'
        |   (   options { generateAmbigWarnings = false; }
            :   "\r\n"
            |   '\r'
            |   '\n'
            )
            { newline(); }
        )+
        { $setType(antlr::Token::SKIP); }
    ;

IDENTIFIER
    :   ( '$' | 'A'..'Z' | '_' | 'a'..'z' ) ( '$' | '0'..'9' | 'A'..'Z' | '_' | 'a'..'z' )*
    ;

STRING_LITERAL
    :   '"' ( ESC | ~( '"' | '\\' | '\r' | '\n' ) )* '"'
    ;

QUOTED_LITERAL
    :   '\'' ( ESC | ~( '\'' | '\\' | '\r' | '\n' ) )* '\''
    ;

protected ESC
    :   '\\'
        (   'n' | 'r' | 't' | 'b' | 'f' | '"' | '\'' | '\\'
        |   ( 'u' )+ HEX_DIGIT HEX_DIGIT HEX_DIGIT HEX_DIGIT
        |   '0'..'3'
            (   options { warnWhenFollowAmbig = false; }
            :   '0'..'7'
                ( options { warnWhenFollowAmbig = false; } : '0'..'7' )?
            )?
        |   '4'..'7'
            ( options { warnWhenFollowAmbig = false; } : '0'..'7' )?
        )
    ;

protected HEX_DIGIT
    :   '0'..'9' | 'A'..'F' | 'a'..'f'
    ;

protected EXPONENT
    :   ( 'e' | 'E' ) ( '+' | '-' )? ( '0'..'9' )+
    ;

// A lone "." is a number token too; the literals table turns it into the member dot.
NUMERIC_LITERAL
    :   '.' ( ( '0'..'9' )+ ( EXPONENT )? )?
    |   (   '0'
            (   ( '0'..'9' )+
            |   ( 'x' | 'X' ) ( options { greedy = true; } : HEX_DIGIT )+
            )?
        |   '1'..'9' ( '0'..'9' )*
        )
        (   '.' ( '0'..'9' )* ( EXPONENT )?
        |   EXPONENT
        )?
    ;

LPAREN      : '(' ;
RPAREN      : ')' ;
LCURLY      : '{' ;
RCURLY      : '}' ;
LBRACKET    : '[' ;
RBRACKET    : ']' ;
SEMI        : ';' ;
COMMA       : ',' ;
SELECT      : '?' ;
ALTERNATE   : ':' ;
BIT_NOT     : '~' ;

ASSIGN_LSR  : ">>>=" ;
ASSIGN_LSL  : "<<=" ;
ASSIGN_ASR  : ">>=" ;
LSR         : ">>>" ;
ASSIGN_ADD  : "+=" ;
ASSIGN_SUB  : "-=" ;
ASSIGN_MUL  : "*=" ;
ASSIGN_DIV  : "/=" ;
ASSIGN_MOD  : "%=" ;
ASSIGN_AND  : "&=" ;
ASSIGN_OR   : "|=" ;
ASSIGN_XOR  : "^=" ;
LOGICAL_AND : "&&" ;
LOGICAL_OR  : "||" ;
EQ          : "==" ;
GTE         : ">=" ;
LTE         : "<=" ;
NE          : "!=" ;
LSL         : "<<" ;
ASR         : ">>" ;
INC         : "++" ;
DEC         : "--" ;
ASSIGN      : '=' ;
LOGICAL_NOT : '!' ;
GTHAN       : '>' ;
LTHAN       : '<' ;
BIT_AND     : '&' ;
BIT_OR      : '|' ;
BIT_XOR     : '^' ;
PLUS        : '+' ;
MINUS       : '-' ;
MULTIPLY    : '*' ;
DIVIDE      : '/' ;
MOD         : '%' ;
