#pragma once

#include <memory>
#include <string>

#include "app/core/gateway/ServiceCallsDelegate.h"
#include "app/shell/CustomNavbar.h"
#include "platform/Value.h"

namespace corvanta {

// What the paired watch asks of the back office: starting and ending segments, accepting,
// rejecting, completing and releasing them, reading one order and reading and writing segment
// texts. Each call goes through a new gateway object with this bridge as its (weak) callback
// target, and each outcome is sent to the watch. Never shown; the screen that received the
// request keeps it.
class WatchServiceCalls : public CustomNavbar, public ServiceCallsDelegate {
public:
    static std::shared_ptr<WatchServiceCalls> create();

    // The order, segment or text record of the request in progress; the gateway marks a
    // started segment in it.
    std::shared_ptr<platform::Value> watchdict = std::make_shared<platform::Value>(platform::Value::Dictionary{});

    // Start: which work runs, then the question to the watch or the start itself.
    void getStartedTaskwithmethod(const std::string& method, const platform::Value& dict);
    // The watch confirmed: end the running work for the action, then start.
    void checkTaskSegment(const std::string& action, const platform::Value& dict);
    void endSegment();
    // "Accepted" or "Rejected" of request["SODict"], with request["SuccessMessage"].
    void SaveEmployeeServiceCallwithDict(const platform::Value& request);
    // "Completed" or "Released", unless the segment runs on the phone.
    void UpdateSOSStatusCallwithDict(const platform::Value& request);
    // The order segment named by request["getServiceOrder"].
    void getServiceOrderwithDict(const platform::Value& request);
    void getSegmentTextwithDict(const platform::Value& data);
    void setSegmentTextwithDict(const platform::Value& data);

    // Gateway callbacks.
    void segmentstartcall(const std::shared_ptr<GetStartedSegmentTask>& started) override;
    void checkclockincompany(const std::string& method) override;
    void startsegmentrequest() override;
    void startsegmentsuccess() override;
    void endsegmentsuccess() override;
    void saveemployeesucesswithstring(const std::string& action, const std::string& message) override;
    void marksegmenterrorwithstring(const std::string& key, const platform::Value& messages) override;
    void marksegmentsuccesswithso(const std::string& so, const std::string& sos, const std::string& action) override;
    void marksegmentendwithmessage(const std::string& message) override;
    void getServiceOrderSuccess(const platform::Value& order) override;
    void getSegmentSuccesswithResponse(const platform::Value& texts) override;
    // The gateway's error alert has already reached the watch.
    void getSegmentFailed() override;
    void setSegemntSuccesswithstring(const std::string& reply) override;

    // Straight on the session; reply and failure ignored.
    static void sendmessagewithdict(const platform::Value& dict);
    // Lets the side menu reload the orders for the watch.
    static void reloadAssignedOrder();

protected:
    WatchServiceCalls() = default;

private:
    std::weak_ptr<ServiceCallsDelegate> self();
    // {"AlertMessages": {"Title", "Message", "Buttons", and the extra entries that are not null}}.
    static platform::Value alert(const std::string& title, const std::string& message, const char* buttons,
                                 const platform::Value::Dictionary& extras);
};

}  // namespace corvanta
